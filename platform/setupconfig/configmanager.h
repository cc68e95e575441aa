#pragma once
// Reading one setting of a phone configuration file (the format of ZConfig) by
// file name and directory. The two flags of the platform's constructor are kept
// and mean nothing here.
//
//   bool opened = false;
//   ConfigManager config("velm_grendavos.cfg", opened, true, "/usr/setup/", true);
//   int focus = 0;
//   if (opened) config.getSettingInfo("VELM-Mainmenu", "DefaultMenuFocus", focus);
#include "zconfig.h"

#include <memory>
#include <string>

class ConfigManager
{
public:
    // opened becomes true when the file (directory + file name, a platform path)
    // could be read.
    ConfigManager(const std::string &fileName, bool &opened, bool flag, const std::string &directory,
                  bool flag2);

    // True, with value set, when the entry exists and is a decimal number; value
    // is left alone otherwise.
    bool getSettingInfo(const std::string &group, const std::string &key, int &value) const;

private:
    std::unique_ptr<ZConfig> mConfig;
};
