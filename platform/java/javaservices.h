#pragma once
// The phone's Java application services, as far as the main menu asks them, over a
// JSON store that VESK_JAVA_STORE names, keyed by Java id:
//
//   {"4": {"jadUrl": "http://example.com/chess.jad", "jar": "/pymlocal/java/chess.jar",
//          "movable": [1]}}
//
// "jar" is a platform path (platformPath). A missing store, id or field answers the
// call's failure value. Calls with an effect are recorded (platformRecord).
#include <QString>

enum JAID_MOVE_TYPE_T { JAID_MOVE_TYPE_0 = 0, JAID_MOVE_TYPE_1 = 1 };

// 0 with url set to the descriptor's address; non-zero when there is none.
int J2ME_JAID_GetMidletJadUrl(int javaId, QString &url);
// Asks the services to check every application for updates; true when taken.
bool J2ME_JAID_MarkForCheckForUpdate(bool mark);
// Non-zero when the application may be moved in that way.
int J2ME_JAID_CheckMovable(int javaId, JAID_MOVE_TYPE_T type);
// 0 with path set to the application's installed package; non-zero when there is none.
int J2ME_JAID_ToIBPJar(int javaId, QString &path);

// The phone's feature bits (getFlexBit of phonestatus.h): the simulated phone
// state's "setup.flexbits", the numbers of the bits that are set, separated by ",",
// or "unreadable".
class SETUP_Utility
{
public:
    // Non-zero, with value set, when the bit could be read.
    int getFlexBit(int bit, bool &value);
};
