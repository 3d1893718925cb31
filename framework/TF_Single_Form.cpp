/*
 * Rebinds OnKeyPress after the base has bound its own, so that NavegaEnter receives false instead
 * of true.
 */
#include "framework/TF_Single_Form.h"

#include "framework/FormRotinas.h"

using namespace platform;

void TF_Single_Form::CreateComponents() {
    TF_Single_Form5::CreateComponents();
    OnKeyPress = [this](TComponent* s, char& key) { FormKeyPress(s, key); };
}

void TF_Single_Form::FormKeyPress(TComponent*, char& Key) { framework::NavegaEnter(*this, Key, false); }
