/* A library that leaves a mark when it is loaded: its constructor appends
   a line to the file TABULON_ODBC_MARK names. No ODBC driver at all. */
#include <stdio.h>
#include <stdlib.h>

__attribute__((constructor)) static void LeaveMark(void) {
    const char* path = getenv("TABULON_ODBC_MARK");
    FILE* file = path ? fopen(path, "a") : NULL;
    if (!file) return;
    fputs("loaded\n", file);
    fclose(file);
}
