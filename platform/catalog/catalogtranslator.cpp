#include "catalogtranslator.h"

#include "outsidefile.h"

#include <QFile>

namespace {

QString unescape(const QByteArray &field)
{
    if (!field.contains('\\'))
        return QString::fromUtf8(field);
    QByteArray plain;
    plain.reserve(field.size());
    for (int i = 0; i < field.size(); ++i) {
        const char c = field.at(i);
        if (c != '\\' || i + 1 == field.size()) {
            plain.append(c);
            continue;
        }
        const char next = field.at(++i);
        plain.append(next == 't' ? '\t' : next == 'n' ? '\n' : next);
    }
    return QString::fromUtf8(plain);
}

} // namespace

CatalogTranslator::CatalogTranslator(QObject *parent)
    : QTranslator(parent)
{
}

QList<QString> CatalogTranslator::splitLine(const QByteArray &line)
{
    QList<QString> fields;
    for (const QByteArray &field : line.split('\t'))
        fields << unescape(field);
    return fields;
}

QString CatalogTranslator::lookupKey(const QString &context, const QString &key, const QString &comment)
{
    // Lengths first, so that no choice of field contents makes two triples meet.
    return QString::number(context.size()) + QLatin1Char(':') + QString::number(key.size())
           + QLatin1Char(':') + context + key + comment;
}

bool CatalogTranslator::loadFile(const QString &path)
{
    mTexts.clear();
    mMalformed = 0;
    QByteArray bytes;
    if (!outsideFileRead(path, &bytes, size_t(kMaxFileSize)))
        return false;
    loadBytes(bytes);
    return true;
}

void CatalogTranslator::loadBytes(const QByteArray &bytes)
{
    mTexts.clear();
    mMalformed = 0;
    int start = 0;
    while (start < bytes.size()) {
        int end = bytes.indexOf('\n', start);
        if (end < 0)
            end = bytes.size();
        QByteArray line = bytes.mid(start, end - start);
        start = end + 1;
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.isEmpty())
            continue;
        const QList<QString> fields = splitLine(line);
        if (fields.size() < 4) {
            ++mMalformed;
            continue;
        }
        // A fifth tab and what follows it belong to the text.
        QString text = fields.at(3);
        for (int i = 4; i < fields.size(); ++i)
            text += QLatin1Char('\t') + fields.at(i);
        if (text.isEmpty())
            continue;
        mTexts.insert(lookupKey(fields.at(0), fields.at(1), fields.at(2)), text);
    }
    mTexts.squeeze();
}

QString CatalogTranslator::translate(const char *context, const char *sourceText,
                                     const char *disambiguation, int) const
{
    return lookup(QString::fromUtf8(context), QString::fromUtf8(sourceText), QString::fromUtf8(disambiguation));
}

QString CatalogTranslator::lookup(const QString &context, const QString &key, const QString &comment) const
{
    const auto found = mTexts.constFind(lookupKey(context, key, comment));
    return found != mTexts.constEnd() ? *found : QString();
}
