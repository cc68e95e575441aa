// The log category of the QCop layer: "vesk.qcop". Warnings and notes go to
// Qt's message handler (standard error unless the program installs another).
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcQCop)
