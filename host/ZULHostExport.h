// Export marks of the host stand-in library. The library is built with hidden visibility; every
// class or function that a host program or the quality library calls carries ZUL_HOST_API.
#ifndef ZUL_HOST_EXPORT_H
#define ZUL_HOST_EXPORT_H

#define ZUL_HOST_API __attribute__((visibility("default")))
// Keeps a member of an exported class inside the library: a private member template, whose
// instances no user calls.
#define ZUL_HOST_LOCAL __attribute__((visibility("hidden")))

#endif
