#pragma once
// "vesk-phonectl dmt": reads and sets nodes of the device-management tree.
//
//   vesk-phonectl dmt get PATH          prints the node's value and a line end
//   vesk-phonectl dmt set PATH VALUE    stores the value (the node must exist)
//
// args are the words after "dmt". Exit status 0 on success, 1 when the tree
// refuses (unset VESK_DMT_FILE, an unknown or malformed path, a failed write), with
// a line on standard error, 2 for a usage error.
int dmtCommand(const char *program, int argc, char **args);
