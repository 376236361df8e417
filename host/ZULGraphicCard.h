// The host viewer's graphics-card queries: the device name, the vendor identifier and the vendor
// name of the graphics device that the process renders with. The quality library's definition
// parser reads them to match the "GPUGroup" sections of definition files; the global-illumination
// tools read the vendor name.
//
// Each query answers what the embedding program set (setters below) and otherwise what the
// machine reports (ZULGraphicCardProbe::GetMachine): on Linux the vendor identifier of the first
// DRM card, with the device name of the installed PCI id database; "" and 0 when nothing is
// found, for instance on a machine without a graphics device. The vendor name, unless set, is the
// short name of the vendor identifier (set or the machine's) for the vendors below: "Apple",
// "AMD", "NVIDIA", "ARM", "ImgTec", "Amazon", "Qualcomm", "Intel", "Mesa"; for another
// identifier it is the PCI database's vendor name when the identifier is the machine's, else "".
// Thread-safe: queries and setters may run on any thread.
#ifndef ZUL_GRAPHIC_CARD_H
#define ZUL_GRAPHIC_CARD_H

#include "ZULHostExport.h"

// PCI (and Vulkan) vendor identifiers of the graphics vendors that the host knows; any other
// identifier may be reported as well.
enum EVendorID : unsigned int {
  VendorUnknown = 0,
  VendorApple = 0x05AC,
  VendorAMD = 0x1002,
  VendorNVIDIA = 0x10DE,
  VendorMali = 0x12B1,
  VendorImgTec = 0x149A,
  VendorAmazon = 0x1D0F,
  VendorQualcomm = 0x5143,
  VendorIntel = 0x8086,
  VendorMesa = 0x10005,
};

// Writes the device name, null-terminated and cut to at most size bytes (never inside a UTF-8
// character); 1 without writing for a null buffer or a size below 1, else 0.
ZUL_HOST_API int ZULGetGraphicCardName(char* name, int size);
// Writes the vendor identifier into id; always 0.
ZUL_HOST_API int ZULGetGraphicCardVendorID(EVendorID& id);
// Writes the vendor name (short name of the vendor identifier unless set) as
// ZULGetGraphicCardName writes the device name.
ZUL_HOST_API int ZULGetGraphicCardVendor(char* vendor, int size);
// The vendor name written as above into a buffer of kGraphicCardVendorSize bytes, the size that
// the callers of this form give.
inline constexpr int kGraphicCardVendorSize = 512;
inline int ZULGetGraphicCardVendor(unsigned char* vendor) {
  return ZULGetGraphicCardVendor(reinterpret_cast<char*>(vendor), kGraphicCardVendorSize);
}

// Makes the queries answer name (null: back to what the machine reports).
ZUL_HOST_API void ZULSetGraphicCardName(const char* name);
// Makes the vendor-identifier query answer id.
ZUL_HOST_API void ZULSetGraphicCardVendorID(EVendorID id);
// Makes the vendor-name query answer vendor (null: back to what the machine reports).
ZUL_HOST_API void ZULSetGraphicCardVendor(const char* vendor);
// Drops everything set, so that all three queries answer what the machine reports.
ZUL_HOST_API void ZULResetGraphicCard();

#endif
