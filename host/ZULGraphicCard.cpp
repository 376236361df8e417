/*
 * Answers the graphics card's name, vendor identifier and vendor name, each from a value set
 * beforehand if there is one and otherwise from what ZULGraphicCardProbe reports for the machine.
 * The setters, getters and reset share one Settings object and hold its mutex while they use it.
 * The vendor name also depends on the vendor identifier, so setting only the identifier can change
 * both answers.
 */
#include "ZULGraphicCard.h"

#include <cstring>
#include <mutex>
#include <optional>
#include <string>

#include "ZULGraphicCardProbe.h"

namespace {

struct Settings {
  std::mutex lock;
  // No value means not set; a set empty text is a value and hides the machine's answer.
  std::optional<std::string> name;
  std::optional<EVendorID> vendorID;
  std::optional<std::string> vendor;
};

Settings& GetSettings() {
  static Settings settings;
  return settings;
}

// Copies text into buffer, cut before a UTF-8 character that would not fit whole.
int CopyText(const std::string& text, char* buffer, int size) {
  if (!buffer || size < 1) return 1;
  std::size_t length = text.size();
  if (length >= static_cast<std::size_t>(size)) {
    // One byte is kept for the terminator. "aä" is 3 bytes; with size 3 the cut falls at index 2,
    // the second byte of "ä", so length drops to 1 and "a" is copied. A shortened text still
    // answers 0.
    length = static_cast<std::size_t>(size) - 1;
    while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) --length;
  }
  std::memcpy(buffer, text.data(), length);
  buffer[length] = '\0';
  return 0;
}

std::string Answer(const std::optional<std::string>& setting, const std::string& machine) {
  return setting ? *setting : machine;
}

// The short name by which the host reports a vendor that it knows.
const struct {
  EVendorID id;
  const char* name;
} kVendorNames[] = {
    {VendorApple, "Apple"},       {VendorAMD, "AMD"},       {VendorNVIDIA, "NVIDIA"},
    {VendorMali, "ARM"},          {VendorImgTec, "ImgTec"}, {VendorAmazon, "Amazon"},
    {VendorQualcomm, "Qualcomm"}, {VendorIntel, "Intel"},   {VendorMesa, "Mesa"},
};

// The vendor name when none was set: the short name of the vendor identifier when the host
// knows it, otherwise the machine's name for the machine's own identifier, else "".
std::string VendorName(const Settings& settings) {
  // The caller holds the settings' lock, so none is taken here: the mutex is not recursive.
  const ZULGraphicCardProbe& machine = ZULGraphicCardProbe::GetMachine();
  const unsigned int id = settings.vendorID ? *settings.vendorID : machine.GetVendorID();
  for (const auto& vendor : kVendorNames) {
    if (vendor.id == id) return vendor.name;
  }
  // A set identifier that differs from the machine's and is not in the table gives "", as the
  // machine's vendor name would belong to another identifier.
  return id == machine.GetVendorID() ? machine.GetVendorName() : std::string();
}

// A null text becomes no value, so a setter called with null brings the machine's answer back;
// std::string must not be built from null.
std::optional<std::string> Optional(const char* text) {
  return text ? std::optional<std::string>(text) : std::nullopt;
}

}  // namespace

int ZULGetGraphicCardName(char* name, int size) {
  Settings& settings = GetSettings();
  std::lock_guard<std::mutex> guard(settings.lock);
  return CopyText(Answer(settings.name, ZULGraphicCardProbe::GetMachine().GetDeviceName()), name,
                  size);
}

int ZULGetGraphicCardVendorID(EVendorID& id) {
  Settings& settings = GetSettings();
  std::lock_guard<std::mutex> guard(settings.lock);
  id = settings.vendorID ? *settings.vendorID
                         : static_cast<EVendorID>(ZULGraphicCardProbe::GetMachine().GetVendorID());
  return 0;
}

int ZULGetGraphicCardVendor(char* vendor, int size) {
  Settings& settings = GetSettings();
  std::lock_guard<std::mutex> guard(settings.lock);
  return CopyText(settings.vendor ? *settings.vendor : VendorName(settings), vendor, size);
}

void ZULSetGraphicCardName(const char* name) {
  Settings& settings = GetSettings();
  std::lock_guard<std::mutex> guard(settings.lock);
  settings.name = Optional(name);
}

void ZULSetGraphicCardVendorID(EVendorID id) {
  Settings& settings = GetSettings();
  std::lock_guard<std::mutex> guard(settings.lock);
  settings.vendorID = id;
}

void ZULSetGraphicCardVendor(const char* vendor) {
  Settings& settings = GetSettings();
  std::lock_guard<std::mutex> guard(settings.lock);
  settings.vendor = Optional(vendor);
}

void ZULResetGraphicCard() {
  Settings& settings = GetSettings();
  std::lock_guard<std::mutex> guard(settings.lock);
  settings.name.reset();
  settings.vendorID.reset();
  settings.vendor.reset();
}
