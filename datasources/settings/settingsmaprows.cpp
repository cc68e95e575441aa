// The rows of the settings tree, in their order. Generated once from the settings
// design and kept as data: edit rows here, by hand, in the same form.
//
// Columns: name ("<parent>.<child>"), file (a ".cfg" name, "DMT", or " " / "" for
// none), mapping key (section, key, "section:key" or device-management path; " " /
// "" for none), node type.
#include "datasources/settings/settingsmaptable.h"

const SettingsMapRow kSettingsMapRows[] = {
    {"Settings.Phone", " ", " ", SettingsNodeType::CAT_NODE}, // 1
    {"Phone.Profiles", "pym_alert.cfg", "ProfileGlobalSetting", SettingsNodeType::GRP_NODE}, // 2
    {"Profiles.current", " ", "ActiveProfileID", SettingsNodeType::LEAF_NODE}, // 3
    {"Phone.Language", " ", " ", SettingsNodeType::CAT_NODE}, // 4
    {"Language.current", " ", " ", SettingsNodeType::LEAF_NODE}, // 5
    {"Phone.Date_Time", "pym_system.cfg", "SYS_SYSTEM_SET", SettingsNodeType::GRP_NODE}, // 6
    {"Date_Time.date_format", " ", "DateFormat", SettingsNodeType::LEAF_NODE}, // 7
    {"Date_Time.time_format", " ", "TimeFormat", SettingsNodeType::LEAF_NODE}, // 8
    {"Phone.Shortcuts", " ", " ", SettingsNodeType::GRP_NODE}, // 9
    {"Phone.battery_save", "DMT", "./DevDetail/Ext/Conf/Phone/BatSave", SettingsNodeType::LEAF_NODE}, // 10
    {"Phone.battery_meter", " ", " ", SettingsNodeType::LEAF_NODE}, // 11
    {"Phone.Talking_Phone", "pym_system.cfg", "SYS_SYSTEM_SET", SettingsNodeType::GRP_NODE}, // 12
    {"Talking_Phone.caller_id_readout", " ", "CallerIDReadout", SettingsNodeType::LEAF_NODE}, // 13
    {"Talking_Phone.menu_readout", " ", "MenuReadout", SettingsNodeType::LEAF_NODE}, // 14
    {"Talking_Phone.contact_list_readout", " ", "ContactsReadout", SettingsNodeType::LEAF_NODE}, // 15
    {"Talking_Phone.digits_readout", " ", "DigitsReadout", SettingsNodeType::LEAF_NODE}, // 16
    {"Talking_Phone.email_readout", " ", "EmailReadout", SettingsNodeType::LEAF_NODE}, // 17
    {"Talking_Phone.message_readout", " ", "MessageReadout", SettingsNodeType::LEAF_NODE}, // 18
    {"Phone.Text_Entry", "", "", SettingsNodeType::GRP_NODE}, // 19
    {"Text_Entry.mode1", "DMT", "./DevDetail/Ext/Conf/Phone/TextMethod/TextMethod1/Mode", SettingsNodeType::LEAF_NODE}, // 20
    {"Text_Entry.mode2", "DMT", "./DevDetail/Ext/Conf/Phone/TextMethod/TextMethod2/Mode", SettingsNodeType::LEAF_NODE}, // 21
    {"Text_Entry.mode3", "DMT", "./DevDetail/Ext/Conf/Phone/TextMethod/TextMethod3/Mode", SettingsNodeType::LEAF_NODE}, // 22
    {"Text_Entry.mode4", "DMT", "./DevDetail/Ext/Conf/Phone/TextMethod/TextMethod4/Mode", SettingsNodeType::LEAF_NODE}, // 23
    {"Text_Entry.mode5", "DMT", "./DevDetail/Ext/Conf/Phone/TextMethod/TextMethod5/Mode", SettingsNodeType::LEAF_NODE}, // 24
    {"Text_Entry.personal_dictionary", " ", " ", SettingsNodeType::LEAF_NODE}, // 25
    {"Phone.System_Properties", "pym_system.cfg", "SYS_PROPERTIES", SettingsNodeType::GRP_NODE}, // 26
    {"System_Properties.ap_flex_version", " ", "APFlexVersion", SettingsNodeType::LEAF_NODE}, // 27
    {"System_Properties.ap_sw_version", " ", "APSwVersion", SettingsNodeType::LEAF_NODE}, // 28
    {"System_Properties.bp_flex_version", " ", "BPFlexVersion", SettingsNodeType::LEAF_NODE}, // 29
    {"System_Properties.bp_sw_version", " ", "BPSwVersion", SettingsNodeType::LEAF_NODE}, // 30
    {"System_Properties.technology", " ", "Technology", SettingsNodeType::LEAF_NODE}, // 31
    {"System_Properties.dsp_sw_version", " ", "DspVersion", SettingsNodeType::LEAF_NODE}, // 32
    {"System_Properties.language_list", " ", "LanguageList", SettingsNodeType::LEAF_NODE}, // 33
    {"System_Properties.data_ready", " ", "DataReady", SettingsNodeType::LEAF_NODE}, // 34
    {"System_Properties.sync_ready", " ", "SyncReady", SettingsNodeType::LEAF_NODE}, // 35
    {"System_Properties.browser_ready", " ", "BrowserReady", SettingsNodeType::LEAF_NODE}, // 36
    {"System_Properties.mp3_ready", " ", "Mp3Ready", SettingsNodeType::LEAF_NODE}, // 37
    {"System_Properties.sms_ready", " ", "SmsReady", SettingsNodeType::LEAF_NODE}, // 38
    {"System_Properties.ems_ready", " ", "EmsReady", SettingsNodeType::LEAF_NODE}, // 39
    {"System_Properties.fax_ready", " ", "FaxReady", SettingsNodeType::LEAF_NODE}, // 40
    {"System_Properties.browser_info", " ", "BrowserInfo", SettingsNodeType::LEAF_NODE}, // 41
    {"Phone.Java_System", "", "", SettingsNodeType::GRP_NODE}, // 42
    {"Java_System.midp_version", " ", " ", SettingsNodeType::LEAF_NODE}, // 43
    {"Java_System.cldt_version", " ", " ", SettingsNodeType::LEAF_NODE}, // 44
    {"Java_System.data_space_available", " ", " ", SettingsNodeType::LEAF_NODE}, // 45
    {"Java_System.program_space_available", " ", " ", SettingsNodeType::LEAF_NODE}, // 46
    {"Java_System.heap_size", "pym_system.cfg", "SYS_JAVA:JavaHeapSize", SettingsNodeType::LEAF_NODE}, // 47
    {"Settings.Display", " ", " ", SettingsNodeType::CAT_NODE}, // 48
    {"Display.Static_Idle", "pym_idle.cfg", "static", SettingsNodeType::GRP_NODE}, // 49
    {"Static_Idle.display_shortcuts", " ", "shortcuts", SettingsNodeType::LEAF_NODE}, // 50
    {"Static_Idle.shortcut_icon_left", " ", "shortcut_1_icon_name", SettingsNodeType::LEAF_NODE}, // 51
    {"Static_Idle.shortcut_icon_right", " ", "shortcut_2_icon_name", SettingsNodeType::LEAF_NODE}, // 52
    {"Static_Idle.shortcut_icon_up", " ", "shortcut_3_icon_name", SettingsNodeType::LEAF_NODE}, // 53
    {"Static_Idle.shortcut_icon_down", " ", "shortcut_4_icon_name", SettingsNodeType::LEAF_NODE}, // 54
    {"Static_Idle.shortcut_left", " ", "shortcut_1", SettingsNodeType::LEAF_NODE}, // 55
    {"Static_Idle.shortcut_right", " ", "shortcut_2", SettingsNodeType::LEAF_NODE}, // 56
    {"Static_Idle.shortcut_up", " ", "shortcut_3", SettingsNodeType::LEAF_NODE}, // 57
    {"Static_Idle.shortcut_down", " ", "shortcut_4", SettingsNodeType::LEAF_NODE}, // 58
    {"Display.Dynamic_Idle", "pym_idle.cfg", "content", SettingsNodeType::GRP_NODE}, // 59
    {"Dynamic_Idle.service_name", " ", "ServiceName", SettingsNodeType::LEAF_NODE}, // 60
    {"Dynamic_Idle.add_new_channels_enabled", " ", "AddNewChannelEnabled", SettingsNodeType::LEAF_NODE}, // 61
    {"Dynamic_Idle.manage_my_channels_enabled", " ", "ManageMyChannelsEnabled", SettingsNodeType::LEAF_NODE}, // 62
    {"Dynamic_Idle.what_are_channels_enabled", " ", "WhatAreChannelsEnabled", SettingsNodeType::LEAF_NODE}, // 63
    {"Dynamic_Idle.add_new_channels_url", " ", "AddNewChannelURL", SettingsNodeType::LEAF_NODE}, // 64
    {"Dynamic_Idle.manage_my_channels_url", " ", "ManageMyChannelsURL", SettingsNodeType::LEAF_NODE}, // 65
    {"Dynamic_Idle.what_are_channels_url", " ", "WhatAreChannelsURL", SettingsNodeType::LEAF_NODE}, // 66
    {"Dynamic_Idle.animation_speed", "pym_idle.cfg", "dynamic:animationSpeed", SettingsNodeType::LEAF_NODE}, // 67
    {"Dynamic_Idle.dynamic_idle_on", "pym_idle.cfg", "dynamic:dynamicIdle", SettingsNodeType::LEAF_NODE}, // 68
    {"Display.Themes", "pym_theme.cfg", "THEME_GROUP_LOG", SettingsNodeType::GRP_NODE}, // 69
    {"Themes.current", " ", "CurrentTheme", SettingsNodeType::LEAF_NODE}, // 70
    {"Display.Skins", "pym_theme.cfg", "THEME_GROUP_LOG", SettingsNodeType::GRP_NODE}, // 71
    {"Skins.current", " ", "CurrentSkin", SettingsNodeType::LEAF_NODE}, // 72
    {"Display.Screensaver", " ", " ", SettingsNodeType::GRP_NODE}, // 73
    {"Screensaver.timeout", "pym_system.cfg", "SYS_SYSTEM_SET:ScreenSaverTimeout", SettingsNodeType::LEAF_NODE}, // 74
    {"Screensaver.animation_file", " ", " ", SettingsNodeType::LEAF_NODE}, // 75
    {"Screensaver.on", "pym_theme.cfg", "THEME_CONFIG_TABLE:ScreenSaver", SettingsNodeType::LEAF_NODE}, // 76
    {"Display.Wallpaper", " ", " ", SettingsNodeType::GRP_NODE}, // 77
    {"Wallpaper.current", "DMT", "./DevDetail/Ext/Conf/Theme/Themes/${./DevDetail/Ext/Conf/Theme/CurrTheme}/Wallpaper", SettingsNodeType::LEAF_NODE}, // 78
    {"Wallpaper.transparency", "pym_system.cfg", "SYS_SYSTEM_SET:WallpaperTransparency", SettingsNodeType::LEAF_NODE}, // 79
    {"Display.External_Display", " ", " ", SettingsNodeType::GRP_NODE}, // 80
    {"Display.font_size", "DMT", "./DevDetail/Ext/Phone/FontSize", SettingsNodeType::LEAF_NODE}, // 81
    {"Display.brightness", "pym_system.cfg", "SYS_SYSTEM_SET:Brightness", SettingsNodeType::LEAF_NODE}, // 82
    {"Display.display_timeout", "pym_system.cfg", "SYS_SYSTEM_SET:DisplayTimeout", SettingsNodeType::LEAF_NODE}, // 83
    {"Display.backlight_timeout", "pym_system.cfg", "SYS_SYSTEM_SET:BacklightTimeout", SettingsNodeType::LEAF_NODE}, // 84
    {"Settings.Messaging", " ", " ", SettingsNodeType::CAT_NODE}, // 85
    {"Messaging.SMS", "pym_sms.cfg", "GROUP_MSGCTR_SMS", SettingsNodeType::GRP_NODE}, // 86
    {"SMS.active_service_profile", " ", "", SettingsNodeType::LEAF_NODE}, // 87
    {"SMS.preferred_connection", " ", " ", SettingsNodeType::LEAF_NODE}, // 88
    {"SMS.message_validity", " ", "SMS_VALIDITY_TIME", SettingsNodeType::LEAF_NODE}, // 89
    {"SMS.receive_delivery_report", " ", " ", SettingsNodeType::LEAF_NODE}, // 90
    {"Messaging.MMS", "pym_sms.cfg", "MMS_GRP", SettingsNodeType::GRP_NODE}, // 91
    {"MMS.active_service_profile", " ", " ", SettingsNodeType::LEAF_NODE}, // 92
    {"MMS.message_retrieval", " ", "MMS_RETRIEVE_MODE", SettingsNodeType::LEAF_NODE}, // 93
    {"MMS.limit_download_size", " ", "MMS_MT_Size_Limitation", SettingsNodeType::LEAF_NODE}, // 94
    {"MMS.allow_anonymous", " ", "MMS_ALLOW_ANONYMOUS", SettingsNodeType::LEAF_NODE}, // 95
    {"MMS.allow_advertisements", " ", "MMS_ALLOW_ADVERTISEMENT", SettingsNodeType::LEAF_NODE}, // 96
    {"MMS.allow_reports", " ", "MMS_Report_Allowed", SettingsNodeType::LEAF_NODE}, // 97
    {"MMS.request_delivery_report", " ", "MMS_Delivery_Report", SettingsNodeType::LEAF_NODE}, // 98
    {"MMS.request_read_report", " ", "MMS_Read_Report", SettingsNodeType::LEAF_NODE}, // 99
    {"MMS.message_validity", " ", "SMS_VALIDITY_TIME", SettingsNodeType::LEAF_NODE}, // 100
    {"Messaging.Info_Services", " ", " ", SettingsNodeType::GRP_NODE}, // 101
    {"Info_Services.receive_info_services", " ", " ", SettingsNodeType::LEAF_NODE}, // 102
    {"Info_Services.active_channels", " ", " ", SettingsNodeType::LEAF_NODE}, // 103
    {"Info_Services.save_quick_view_messages", " ", " ", SettingsNodeType::LEAF_NODE}, // 104
    {"Info_Services.current_language", " ", " ", SettingsNodeType::LEAF_NODE}, // 105
    {"Messaging.Email", " ", " ", SettingsNodeType::GRP_NODE}, // 106
    {"Email.current_account", " ", " ", SettingsNodeType::LEAF_NODE}, // 107
    {"Email.current_sending_option", " ", " ", SettingsNodeType::LEAF_NODE}, // 108
    {"Email.signature", " ", " ", SettingsNodeType::LEAF_NODE}, // 109
    {"Messaging.Messenger", " ", " ", SettingsNodeType::GRP_NODE}, // 110
    {"Messenger.current_status", " ", " ", SettingsNodeType::LEAF_NODE}, // 111
    {"Messenger.My_Details", " ", " ", SettingsNodeType::GRP_NODE}, // 112
    {"Messenger.notifications", " ", " ", SettingsNodeType::LEAF_NODE}, // 113
    {"Messenger.auto_login", " ", " ", SettingsNodeType::LEAF_NODE}, // 114
    {"Messaging.General", " ", " ", SettingsNodeType::GRP_NODE}, // 115
    {"General.save_outgoing_messages", "pym_sms.cfg", "GROUP_MSGCTR_GENERAL:MSG_SAVE_OUTGOING", SettingsNodeType::LEAF_NODE}, // 116
    {"Messaging.Voicemail", " ", " ", SettingsNodeType::GRP_NODE}, // 117
    {"Voicemail.voicemail_number", " ", " ", SettingsNodeType::LEAF_NODE}, // 118
    {"Settings.Call", " ", " ", SettingsNodeType::CAT_NODE}, // 119
    {"Call.In_Call_Setup", " ", " ", SettingsNodeType::GRP_NODE}, // 120
    {"In_Call_Setup.call_waiting", " ", " ", SettingsNodeType::LEAF_NODE}, // 121
    {"In_Call_Setup.My_Caller_Id", " ", " ", SettingsNodeType::GRP_NODE}, // 122
    {"My_Caller_Id.next_call_only", "DMT", "./DevDetail/Ext/Conf/Call/InCallSetup/MyCallerID/CallerIDNext", SettingsNodeType::LEAF_NODE}, // 123
    {"My_Caller_Id.all_calls", "DMT", "./DevDetail/Ext/Conf/Call/InCallSetup/MyCallerID/CallerIDAll", SettingsNodeType::LEAF_NODE}, // 124
    {"In_Call_Setup.in_call_message_alert", "DMT", "./DevDetail/Ext/Conf/Call/InCallSetup/SMSAlert", SettingsNodeType::LEAF_NODE}, // 125
    {"In_Call_Setup.active_line", "DMT", "./DevDetail/Ext/Conf/Call/InCallSetup/CurrentLine", SettingsNodeType::LEAF_NODE}, // 126
    {"In_Call_Setup.In_Call_Timer", " ", " ", SettingsNodeType::GRP_NODE}, // 127
    {"In_Call_Timer.display", "DMT", "./DevDetail/Ext/Conf/Call/InCallSetup/InCallTimer/CostDisplay", SettingsNodeType::LEAF_NODE}, // 128
    {"In_Call_Timer.beep", "DMT", "./DevDetail/Ext/Conf/Call/InCallSetup/InCallTimer/Beep", SettingsNodeType::LEAF_NODE}, // 129
    {"In_Call_Setup.auto_redial", "DMT", "./DevDetail/Ext/Conf/Call/InCallSetup/AutoRedial", SettingsNodeType::LEAF_NODE}, // 130
    {"In_Call_Setup.roam_alert", " ", " ", SettingsNodeType::LEAF_NODE}, // 131
    {"In_Call_Setup.dtmf", "DMT", "./DevDetail/Ext/Conf/Call/InCallSetup/DTMF", SettingsNodeType::LEAF_NODE}, // 132
    {"Call.Speed_Dial", "pym_call.cfg", "Turbo Dialing", SettingsNodeType::GRP_NODE}, // 133
    {"Speed_Dial.speed_dial_1", " ", "1", SettingsNodeType::LEAF_NODE}, // 134
    {"Speed_Dial.speed_dial_2", " ", "2", SettingsNodeType::LEAF_NODE}, // 135
    {"Speed_Dial.speed_dial_3", " ", "3", SettingsNodeType::LEAF_NODE}, // 136
    {"Speed_Dial.speed_dial_4", " ", "4", SettingsNodeType::LEAF_NODE}, // 137
    {"Speed_Dial.speed_dial_5", " ", "5", SettingsNodeType::LEAF_NODE}, // 138
    {"Speed_Dial.speed_dial_6", " ", "6", SettingsNodeType::LEAF_NODE}, // 139
    {"Speed_Dial.speed_dial_7", " ", "7", SettingsNodeType::LEAF_NODE}, // 140
    {"Speed_Dial.speed_dial_8", " ", "8", SettingsNodeType::LEAF_NODE}, // 141
    {"Speed_Dial.speed_dial_9", " ", "9", SettingsNodeType::LEAF_NODE}, // 142
    {"Call.ring_time_duration", " ", " ", SettingsNodeType::LEAF_NODE}, // 143
    {"Call.Call_Barring", " ", " ", SettingsNodeType::GRP_NODE}, // 144
    {"Call_Barring.outgoing_calls", "DMT", "./DevDetail/Ext/Conf/Call/CallRestrict/CallBarring/CBMO/OutCallBarring", SettingsNodeType::LEAF_NODE}, // 145
    {"Call_Barring.incoming_calls", "DMT", "./DevDetail/Ext/Conf/Call/CallRestrict/CallBarring/CBMT/InCallBarring", SettingsNodeType::LEAF_NODE}, // 146
    {"Call.Restrict_Calls", " ", " ", SettingsNodeType::GRP_NODE}, // 147
    {"Restrict_Calls.incoming", "DMT", "./DevDetail/Ext/Conf/Call/CallRestrict/RestrictCall/RestrictCallMO", SettingsNodeType::LEAF_NODE}, // 148
    {"Restrict_Calls.outgoing", "DMT", "./DevDetail/Ext/Conf/Call/CallRestrict/RestrictCall/RestrictCallMT", SettingsNodeType::LEAF_NODE}, // 149
    {"Call.Answer_Options", " ", " ", SettingsNodeType::GRP_NODE}, // 150
    {"Answer_Options.open_to_answer", "pym_call.cfg", "Setup:flipAnswer", SettingsNodeType::LEAF_NODE}, // 151
    {"Answer_Options.any_key_answer", "DMT", "./DevDetail/Ext/Conf/Call/InCallSetup/AnswerOptions/MultiKeyToAnswer", SettingsNodeType::LEAF_NODE}, // 152
    {"Call.prefix", " ", " ", SettingsNodeType::LEAF_NODE}, // 153
    {"Call.Call_Forwarding", " ", " ", SettingsNodeType::GRP_NODE}, // 154
    {"Call_Forwarding.Voice_Calls", " ", " ", SettingsNodeType::GRP_NODE}, // 155
    {"Voice_Calls.status", "DMT", "./DevDetail/Ext/Conf/Call/CallFwd/CallFwdVoice/CallFwdState", SettingsNodeType::LEAF_NODE}, // 156
    {"Voice_Calls.to", " ", " ", SettingsNodeType::LEAF_NODE}, // 157
    {"Voice_Calls.busy", " ", " ", SettingsNodeType::LEAF_NODE}, // 158
    {"Voice_Calls.no_answer", " ", " ", SettingsNodeType::LEAF_NODE}, // 159
    {"Voice_Calls.unreachable", " ", " ", SettingsNodeType::LEAF_NODE}, // 160
    {"Call_Forwarding.Fax_Calls", " ", " ", SettingsNodeType::GRP_NODE}, // 161
    {"Fax_Calls.status", "DMT", "./DevDetail/Ext/Conf/Call/CallFwd/CallFwdFaxState", SettingsNodeType::LEAF_NODE}, // 162
    {"Fax_Calls.to", " ", " ", SettingsNodeType::LEAF_NODE}, // 163
    {"Call_Forwarding.Data_Calls", " ", " ", SettingsNodeType::GRP_NODE}, // 164
    {"Data_Calls.status", "DMT", "./DevDetail/Ext/Conf/Call/CallFwd/CallFwdDataState", SettingsNodeType::LEAF_NODE}, // 165
    {"Data_Calls.to", " ", " ", SettingsNodeType::LEAF_NODE}, // 166
    {"Call.fixed_dial", " ", " ", SettingsNodeType::LEAF_NODE}, // 167
    {"Call.Talk_And_Fax", " ", " ", SettingsNodeType::GRP_NODE}, // 168
    {"Talk_And_Fax.next_call_only", "DMT", "./DevDetail/Ext/Conf/Call/InCallSetup/TalkAndFax/TalkAndFaxNext", SettingsNodeType::LEAF_NODE}, // 169
    {"Talk_And_Fax.all_calls", "DMT", "./DevDetail/Ext/Conf/Call/InCallSetup/TalkAndFax/TalkAndFaxAll", SettingsNodeType::LEAF_NODE}, // 170
    {"Call.call_drop_tone", " ", " ", SettingsNodeType::LEAF_NODE}, // 171
    {"Call.hyphenation", "pym_call.cfg", "TELEPHONY_CALLSETTING_GROUP:HyphenSetting", SettingsNodeType::LEAF_NODE}, // 172
    {"Call.my_sim_number", " ", " ", SettingsNodeType::LEAF_NODE}, // 173
    {"Settings.Contacts", "pym_addressbook.cfg", "ADDRBK_SETTING_GROUP", SettingsNodeType::CAT_NODE}, // 174
    {"Contacts.view_as", " ", "DefaultView", SettingsNodeType::LEAF_NODE}, // 175
    {"Contacts.sort_contacts_by", " ", "DefaultSortOrder", SettingsNodeType::LEAF_NODE}, // 176
    {"Contacts.default_save_location", " ", "DefaultMemLocation", SettingsNodeType::LEAF_NODE}, // 177
    {"Contacts.save_new_contacts_to", " ", " ", SettingsNodeType::LEAF_NODE}, // 178
    {"Contacts.view_contacts_from", " ", " ", SettingsNodeType::LEAF_NODE}, // 179
    {"Settings.PTT", " ", " ", SettingsNodeType::CAT_NODE}, // 180
    {"PTT.answer_mode", " ", " ", SettingsNodeType::GRP_NODE}, // 181
    {"PTT.speaker_mode", " ", " ", SettingsNodeType::GRP_NODE}, // 182
    {"PTT.login_mode", " ", " ", SettingsNodeType::GRP_NODE}, // 183
    {"Settings.Connectivity", " ", " ", SettingsNodeType::CAT_NODE}, // 184
    {"Connectivity.Infrared", " ", " ", SettingsNodeType::GRP_NODE}, // 185
    {"Connectivity.Bluetooth", "pym_bluetooth.cfg", "Bluetooth Setup", SettingsNodeType::GRP_NODE}, // 186
    {"Bluetooth.power", " ", "BluetoothPower", SettingsNodeType::LEAF_NODE}, // 187
    {"Bluetooth.device_name", "pym_system.cfg", "SYS_IRDA_BT:BluetoothName", SettingsNodeType::LEAF_NODE}, // 188
    {"Bluetooth.auto_power_off_timeout", " ", "AutoPowerOffTimeout", SettingsNodeType::LEAF_NODE}, // 189
    {"Bluetooth.discoverable_period", " ", "DiscoverablePeriod", SettingsNodeType::LEAF_NODE}, // 190
    {"Bluetooth.default_storage_location", " ", "defaultStorageLocation", SettingsNodeType::LEAF_NODE}, // 191
    {"Bluetooth.Properties", " ", " ", SettingsNodeType::GRP_NODE}, // 192
    {"Properties.firmware_version", " ", " ", SettingsNodeType::LEAF_NODE}, // 193
    {"Properties.mac_address", " ", " ", SettingsNodeType::LEAF_NODE}, // 194
    {"Connectivity.Modem", " ", " ", SettingsNodeType::GRP_NODE}, // 195
    {"Modem.USB_Modem", " ", " ", SettingsNodeType::GRP_NODE}, // 196
    {"USB_Modem.auto_launch", " ", " ", SettingsNodeType::LEAF_NODE}, // 197
    {"Connectivity.usb_connection_type", " ", " ", SettingsNodeType::LEAF_NODE}, // 198
    {"Connectivity.Data_Connections", " ", " ", SettingsNodeType::GRP_NODE}, // 199
    {"Data_Connections.Active_Profile", " ", " ", SettingsNodeType::GRP_NODE}, // 200
    {"Active_Profile.name", " ", " ", SettingsNodeType::LEAF_NODE}, // 201
    {"Active_Profile.proxy", " ", " ", SettingsNodeType::LEAF_NODE}, // 202
    {"Active_Profile.port", " ", " ", SettingsNodeType::LEAF_NODE}, // 203
    {"Active_Profile.domain", " ", " ", SettingsNodeType::LEAF_NODE}, // 204
    {"Active_Profile.gprs_apn", " ", " ", SettingsNodeType::LEAF_NODE}, // 205
    {"Connectivity.Synchronisation", " ", " ", SettingsNodeType::GRP_NODE}, // 206
    {"Synchronisation.ota_sync_proxy_port", " ", " ", SettingsNodeType::LEAF_NODE}, // 207
    {"Synchronisation.ota_sync_proxy_select", " ", " ", SettingsNodeType::LEAF_NODE}, // 208
    {"Synchronisation.ota_sync_proxy_url", " ", " ", SettingsNodeType::LEAF_NODE}, // 209
    {"Settings.Network", " ", " ", SettingsNodeType::CAT_NODE}, // 210
    {"Network.current", " ", " ", SettingsNodeType::LEAF_NODE}, // 211
    {"Network.My_Network_List", " ", " ", SettingsNodeType::GRP_NODE}, // 212
    {"Network.Search_Setup", " ", " ", SettingsNodeType::GRP_NODE}, // 213
    {"Network.service_tone", " ", " ", SettingsNodeType::LEAF_NODE}, // 214
    {"Settings.Memory", " ", " ", SettingsNodeType::CAT_NODE}, // 215
    {"Memory.Memory_Card", " ", " ", SettingsNodeType::GRP_NODE}, // 216
    {"Memory.Phone_Memory", " ", " ", SettingsNodeType::GRP_NODE}, // 217
};

const int kSettingsMapRowCount = int(sizeof(kSettingsMapRows) / sizeof(kSettingsMapRows[0]));
