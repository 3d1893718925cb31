/* The library's exports, as the host calls them (C linkage).
 *
 * Every export takes two arguments, of which the first is not used. Each
 * returns NULL when it succeeded, or a text that tells what failed; the text
 * belongs to the library and is valid until the next export call. Nothing
 * thrown inside the library crosses this boundary.
 *
 *   DBSync(unused, connection)  takes over the host's open PostgreSQL session
 *   Ex_F_...(unused, modal)     opens one window; modal != 0 waits until it closes
 *   LibExit(unused, unused)     tears the library down
 */
#ifndef TALPO_LIBRARY_H
#define TALPO_LIBRARY_H

#ifdef __cplusplus
extern "C" {
#endif

typedef struct pg_conn PGconn;

typedef const char* (*TalpoDBSync)(void* unused, PGconn* connection);
typedef const char* (*TalpoWindowExport)(void* unused, int modal);
typedef const char* (*TalpoLibExit)(void* unused, void* unused2);

#ifdef __cplusplus
}
#endif

#endif
