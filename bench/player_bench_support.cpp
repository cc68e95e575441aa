#include "player_bench_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <libxml/parser.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void emptyStart(void *, const xmlChar *, const xmlChar **) {}
void emptyEnd(void *, const xmlChar *) {}
void emptyCharacters(void *, const xmlChar *, int) {}
void emptyError(void *, const char *, ...) {}

} // namespace

void writeBenchFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) < 0) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
}

void runLibxml2Sax1EmptyCallbacks(benchmark::State &state, const QByteArray &path, int items)
{
    xmlSAXHandler handler;
    std::memset(&handler, 0, sizeof handler);
    handler.startElement = emptyStart;
    handler.endElement = emptyEnd;
    handler.characters = emptyCharacters;
    handler.error = emptyError;
    handler.fatalError = emptyError;
    int marker = 0;
    for (auto _ : state) {
        xmlDocPtr doc = xmlSAXParseFileWithData(&handler, path.constData(), 1, &marker);
        if (doc)
            xmlFreeDoc(doc);
    }
    state.SetItemsProcessed(state.iterations() * items);
}
