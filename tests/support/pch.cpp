// Holds the precompiled header of the test targets.
int main() { return 0; }
