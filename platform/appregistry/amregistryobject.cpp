#include "amregistryobject.h"

#include "appregistrymodel.h"

void AM_RegistryObject::getName(QString &comment, QString &names) const
{
    comment = mFields.comment;
    names = mFields.names;
}

QList<AM_RegistryObject *> AM_RegistryObject::getEntries(int) const
{
    AppRegistryModel::instance()->countEntryQuery();
    return mEntries;
}
