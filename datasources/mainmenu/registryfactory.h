#pragma once
// The one application registry of the main menu: made and initialised on the
// first call, never destroyed. The root node, its nodes and its listener all
// reach the registry through it.
class AM_AppRegistry;

class RegistryFactory
{
public:
    static AM_AppRegistry *getRegistry();

private:
    static AM_AppRegistry *gRegistry;
};
