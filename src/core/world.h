#pragma once

#include "core/singleton.h"

#include <map>
#include <memory>
#include <string>

class BaseObject;

// Application-wide world flags, and a registry of the loaded scene objects by key. The registry
// does not own its objects: whoever enters an object removes it before destroying it, and every
// entry into the loading state empties the registry.
class CWorld : public Singleton<CWorld> {
public:
    // An empty registry; the next-stage flag is cleared.
    void Init();
    // Empties the registry, if there is one.
    void Clear();
    // Clear(), then drops the registry until the next Init.
    void Dispose();

    // A key is taken once: a second object under the same key is refused (logged) and the first
    // stays. Nothing happens before Init.
    void EnterWorld(const std::string& key, BaseObject* obj);
    void ExitWorld(const std::string& key);
    // Null for an unknown key, and before Init.
    [[nodiscard]] BaseObject* GetObject(const std::string& key) const;

    // True while a grey cloud has turned the grid grey.
    bool bGrayScale = false;
    // Asked for by the clear screen: the home screen shows the next stage once.
    bool bPlayNext = false;

private:
    std::unique_ptr<std::map<std::string, BaseObject*>> m_pObjectDict;
};
