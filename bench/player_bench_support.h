#pragma once
// Shared by the benchmarks of the player program (bench_player): writing the
// documents they measure, and libxml2's side of the pairs that parse them.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QString>

// Writes the content to the path, making its folder first. A benchmark without
// its document measures nothing, so a failure ends the process with a message.
void writeBenchFile(const QString &path, const QByteArray &content);

// The libxml2 side of a parsing pair: a bare SAX1 parse of the file at the local
// path with empty callbacks (xmlSAXParseFileWithData, recovery on, as the
// document builder parses), once per iteration; items is what one parse counts.
void runLibxml2Sax1EmptyCallbacks(benchmark::State &state, const QByteArray &path, int items);
