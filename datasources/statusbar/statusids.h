#pragma once
// The numbers of the phone's status values: each is the event type a status node
// posts its updates with (the first argument of a script's "handle"), the id of
// the node under "systeminfo", the constant scripts read (statusbar.systeminfo.
// BATTERY), and the status id applications use on "headerregister". One list,
// since scripts and applications already rely on every one of them.
namespace StatusId {

enum : int {
    Airplane = 0,
    Roaming = 1,
    Signal = 2,
    CsdCall = 3,
    VoiceCall = 4,
    Wifi = 7,
    Gprs = 8,
    Edge = 9,
    ThreeG = 11,
    VoiceRecognition = 17,
    Battery = 19,
    InstantMessaging = 20,
    Bluetooth = 22,
    Notification = 23,
    Messages = 25,
    WifiSignal = 29,
    Usb = 30,
    Speaker = 35,
    Email = 40, // a constant only: no node posts it
    Uma = 45,
    Charger = 500,
    Network = 501, // the network node's id; its updates carry the values above
    Input = 502,
};

} // namespace StatusId
