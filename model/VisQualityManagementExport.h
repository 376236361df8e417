/// Export mark of the quality library. The library is built with hidden visibility; only its
/// external interfaces carry VQM_API and appear in its dynamic symbol table.
#ifndef VIS_QUALITY_MANAGEMENT_EXPORT_H
#define VIS_QUALITY_MANAGEMENT_EXPORT_H

#define VQM_API __attribute__((visibility("default")))
/// Keeps a member of an exported class inside the library: a private member template, whose
/// instances the compiler emits out of line in some build types only and no user calls.
#define VQM_LOCAL __attribute__((visibility("hidden")))

#endif
