/*
 * Keeps one process-wide map from class name to factory, which the three static methods reach
 * through TheDictionary and read or change under its mutex. Create looks the factory up under the
 * lock and then calls it unlocked.
 */
#include "ZULFillDictionary.h"

#include <map>
#include <mutex>
#include <string>

namespace {
struct Dictionary {
  std::mutex lock;
  std::map<std::string, ZULFillDictionary::Factory> factories;
};

// Never destroyed: libraries unregister from their exit entries, which may run after the
// process-wide objects of this library are gone.
Dictionary& TheDictionary() {
  static Dictionary* dictionary = new Dictionary;
  return *dictionary;
}
}  // namespace

int ZULFillDictionary::Register(const char* className, Factory factory) {
  if (!className || !factory) return 1;
  Dictionary& dictionary = TheDictionary();
  std::lock_guard<std::mutex> guard(dictionary.lock);
  dictionary.factories[className] = factory;
  return 0;
}

void* ZULFillDictionary::Create(const char* className) {
  if (!className) return nullptr;
  Factory factory = nullptr;
  {
    Dictionary& dictionary = TheDictionary();
    std::lock_guard<std::mutex> guard(dictionary.lock);
    auto found = dictionary.factories.find(className);
    if (found == dictionary.factories.end()) return nullptr;
    factory = found->second;
  }
  // Called after the lock is released: a factory that itself registers or creates a class would
  // otherwise lock the same mutex twice.
  return factory(nullptr);
}

void ZULFillDictionary::Unregister(const char* className, Factory factory) {
  if (!className) return;
  Dictionary& dictionary = TheDictionary();
  std::lock_guard<std::mutex> guard(dictionary.lock);
  auto found = dictionary.factories.find(className);
  // When one library has replaced another's factory for a name, the first one's late Unregister
  // finds a different factory and leaves it.
  if (found != dictionary.factories.end() && found->second == factory) {
    dictionary.factories.erase(found);
  }
}
