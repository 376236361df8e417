// The host's environment, path and locale queries, used by the quality library to find its
// definition files and to read numbers written with ".".
// Thread-safe as long as nobody changes the environment at the same time.
#ifndef ZUL_ENVIRONMENT_H
#define ZUL_ENVIRONMENT_H

#include "ZULHostExport.h"
#include "ZULUnicodeString.h"

// The value of the environment variable name, or null when it is not set (an empty value counts
// as set). The text stays valid until the environment is next changed.
ZUL_HOST_API const char* ZULGetEnv(const char* name);

// Looks the bare file name up in the directories that the environment variable variable lists
// (separated by ":"): the first directory, in list order, that holds a regular file of that name
// wins, and its path is written into path (at most pathSize bytes, null-terminated). Answers 0
// when found, 1 otherwise (path then untouched). Empty entries are passed over. A name that
// contains "/" or is "", "." or ".." is refused (1), so nothing outside the listed directories
// can be reached through it; so is a path that does not fit into pathSize.
ZUL_HOST_API int ZULGetFilePathFromOfficialVariable(const char* variable, const char* fileName,
                                                    char* path, int pathSize);

// The decimal separator of the process locale (LC_NUMERIC), as a one-character text.
ZUL_HOST_API ZULUnicodeString ZULSysGetLocalDecimalChar();

#endif
