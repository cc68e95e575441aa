#pragma once
// What the test data-source modules saw, published by each module through its
// exported function data_test_counters().
struct DataTestCounters
{
    int instantiated;   // calls of ucm_instantiate
    int libraryQueries; // queries for ZLibraryInterface
    int inits;          // calls of init()
    int sourcesMade;    // data sources handed out
    int sourcesDeleted; // data sources destroyed
    // Only in the module that looks data sources up from its own init():
    int selfLookups;    // lookups of its own name that answered a source
    int otherLookups;   // lookups of "test" that answered a source
};

extern "C" {
typedef const DataTestCounters *(*DataTestCountersFunction)();
}
