#pragma once

// Decides which tables are loaded, and when.
class IDataMapLoader {
public:
    virtual ~IDataMapLoader() = default;
    // The tables of the start-up files.
    virtual void LoadFile() = 0;
    // The tables of a game scene, when it loads.
    virtual void LoadFileOfMap() = 0;
};
