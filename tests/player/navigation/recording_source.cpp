#include "navigation/recording_source.h"

#include "datasources/frame/datasourceframe.h"

#include "core/datasourcemanager.h"

namespace playertest {

namespace {

QStringList &calls()
{
    static QStringList recorded;
    return recorded;
}

QString argumentText(const variant &argument)
{
    if (argument.type() == VARIANT_TYPE_STRING)
        return QLatin1Char('"') + argument.text() + QLatin1Char('"');
    if (argument.type() & (VARIANT_TYPE_NULL | VARIANT_TYPE_INVALID))
        return QStringLiteral("null");
    return argument.toString();
}

class RecordingRoot : public Node
{
public:
    explicit RecordingRoot(const QString &name) : mName(name) {}

    unsigned int getSupportedTypes(const QString &) override { return VARIANT_TYPE_METHOD; }
    variant callNative(const QString &method, int argc, variant *argv) override
    {
        QStringList arguments;
        for (int i = 0; i < argc && argv; ++i)
            arguments.append(argumentText(argv[i]));
        const QString call = mName + QLatin1Char('.') + method + QLatin1Char('(') +
                             arguments.join(QLatin1Char(',')) + QLatin1Char(')');
        calls().append(call);
        return variant(call);
    }
    QString getName() override { return mName; }

private:
    QString mName;
};

class RecordingSource : public DataSource
{
public:
    explicit RecordingSource(const QString &name) : mRoot(static_cast<Node *>(new RecordingRoot(name))) {}

    int queryInterface(const ZUuid &id, ZUnknownInterface **out) override
    {
        return queryDataSourceInterface(this, id, out);
    }
    variant getRootNode(const QString &) override { return mRoot; }

private:
    variant mRoot;
};

} // namespace

RecordingSources::RecordingSources(const QStringList &names) : mNames(names)
{
    for (const QString &name : names)
        DataSourceManager::setDataSource(name, new RecordingSource(name));
    clearRecordedCalls();
}

RecordingSources::~RecordingSources()
{
    for (const QString &name : mNames) {
        // The registry holds the one reference: giving it back unregisters the source.
        if (DataSource *source = DataSourceManager::getDataSource(name))
            source->release();
    }
    clearRecordedCalls();
}

QStringList RecordingSources::recordedCalls()
{
    return calls();
}

void RecordingSources::clearRecordedCalls()
{
    calls().clear();
}

} // namespace playertest
