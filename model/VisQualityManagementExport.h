// Export mark of the quality library. The library is built with hidden visibility; only its
// external interfaces carry VQM_API and appear in its dynamic symbol table.
#ifndef VIS_QUALITY_MANAGEMENT_EXPORT_H
#define VIS_QUALITY_MANAGEMENT_EXPORT_H

#define VQM_API __attribute__((visibility("default")))

#endif
