// ZULCLSID: the host object model's class identifier, a 128-bit value that names a component
// implementation (CLSID_XML4C_SAX names the SAX reader implementation). A plain value type.
#ifndef ZUL_CLSID_H
#define ZUL_CLSID_H

#include <cstring>

struct ZULCLSID {
  unsigned int data1;
  unsigned short data2;
  unsigned short data3;
  unsigned char data4[8];

  bool operator==(const ZULCLSID& other) const {
    return data1 == other.data1 && data2 == other.data2 && data3 == other.data3 &&
           std::memcmp(data4, other.data4, sizeof data4) == 0;
  }
  bool operator!=(const ZULCLSID& other) const { return !(*this == other); }
};

#endif
