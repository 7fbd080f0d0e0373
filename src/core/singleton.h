#pragma once

// The one instance of a game-wide manager: made on first use and never destroyed, so nothing that
// runs late in shutdown (a save on quit) finds it gone. Main thread only.
template <class T>
class Singleton {
public:
    static T& Instance() {
        static T* instance = new T();  // NOLINT(cppcoreguidelines-owning-memory): never destroyed
        return *instance;
    }

protected:
    Singleton() = default;
};
