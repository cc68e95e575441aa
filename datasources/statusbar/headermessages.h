#pragma once
// Reading the two messages of the "headerregister" channel (zheader.h gives their
// layout). The data comes from other processes and is not trusted: nothing is
// sized from a count in it, every text's length is checked against the bytes that
// are left before anything is allocated, and a record counts only when all of it
// was read.
#include "zheader.h"

#include <QByteArray>

namespace HeaderMessages {

// The fixed fields of APP_REGISTER_MSG (status, numStatus, priority) into info, with
// no records; false when the data ends before they do.
bool readRegisterHead(QDataStream &in, ZHeader::AppStatusInfo_S &info);
// Then its records, one by one, while complete ones follow and fewer than numStatus
// were read; a record cut short ends the reading and is not kept.
void readRegisterRecords(QDataStream &in, ZHeader::AppStatusInfo_S &info);
// The two integers of APP_STATUSCHANGE_MSG; false when the data ends before they do.
bool readStatusChange(const QByteArray &data, int &eventType, int &eventStatus);

// A stream over the data as the header service writes it.
void prepareStream(QDataStream &in);

} // namespace HeaderMessages
