// What the client core needs of the record engine it owns.
//
// The engine (recording/RecordManager) sits above the core: the program hands
// the core a factory at start-up, the core's constructor makes the one engine
// with it, ClientCore::cleanup shuts it down before the live stream manager
// and the registry go, and the destructor deletes it. Without a factory (test
// programs of other parts) the core has no engine and recordManager() is null.
#pragma once

class ClientCore;
class RecordManager;

class RecordEngine
{
public:
    virtual ~RecordEngine() = default;

    // The engine as its callers above the core know it.
    virtual RecordManager *manager() = 0;
    // Stops every strategy and device recording and closes every writer.
    // GUI thread; returns once no record thread runs.
    virtual void shutdown() = 0;
};

// Makes the engine of a new client core (GUI thread). The core takes it over.
using RecordEngineFactory = RecordEngine *(*)(ClientCore *core);
// Null: cores made from now on have no engine.
void setRecordEngineFactory(RecordEngineFactory factory);
RecordEngineFactory recordEngineFactory();
