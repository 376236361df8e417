#include "ZULGraphicCard.h"

#include <cstring>
#include <mutex>
#include <optional>
#include <string>

#include "ZULGraphicCardProbe.h"

namespace {

struct Settings {
  std::mutex lock;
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
  return CopyText(Answer(settings.vendor, ZULGraphicCardProbe::GetMachine().GetVendorName()),
                  vendor, size);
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
