// The date picker beside Qt's date field. Ratios below 1 mean ours is faster.
//   Step/up/ours       KEY_UP pressed and released at the canvas of a date picker on
//                      the project's picker skin (240x72, the day field): key
//                      translation into the engine, the picker's step, the model's
//                      rows bound again, the frame tick and the repaint of what it
//                      scheduled
//   Step/up/qdateedit  QDateEdit::stepBy(1) on its day section, then its repaint
//                      (240x72)
//   Both step the day through the month and wrap; the picker also sends the arrow's
//   "press"/"release" events to its skin, which QDateEdit has no counterpart of.
#include "ratio_reporter.h"
#include "widget_bench_support.h"

#include "ui/core/globalcontext.h"
#include "ui/core/resourcemanager.h"
#include "ui/core/svgcanvas.h"
#include "ui/core/widgets/picker/pickertimer.h"
#include "ui/core/widgets/picker/pickerwidget.h"
#include "ui/core/widgets/picker/pickerwidgetimpl.h"
#include "ui/tags/models/pickerdm.h"
#include "ui/tags/uitag.h"

#include <QApplication>
#include <QDateEdit>
#include <QKeyEvent>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using widgetbench::showExposed;
using widgetbench::tick;

class DateTag : public UITag
{
public:
    DateTag() { setAttribute(QStringLiteral("fields"), "Field1=field1;Field2=field2;Field3=field3;weekday=weekday"); }
    QString getFile() override { return QStringLiteral(VESK_CONTENT_DIR "/skins/default/picker/picker.svg"); }
    SVGWidget *makeWidget(const char *file) override { return file ? new PickerWidget(file) : nullptr; }
    SVGDataModel *createModel() override { return new PickerDM(this); }
};

void stepOurs(benchmark::State &state)
{
    GlobalContext *context = GlobalContext::getContext();
    context->mCurrentTime = 0;
    std::unique_ptr<SVGCanvas> canvas(new SVGCanvas);
    canvas->initGraphics(240, 72);
    canvas->setGeometry(0, 0, 240, 72);
    auto *tag = new DateTag;
    auto *picker = static_cast<PickerWidget *>(tag->getWidget());
    picker->validateAndSetFields(QStringLiteral("1/5/2008"), QStringLiteral("1/1/1970"),
                                 QStringLiteral("31/12/2037"), QStringLiteral("1/1/2000"), true, true);
    const MMExtent rect = {0, 0, 240, 72};
    picker->resize(&rect);
    canvas->setRootWidget(picker);
    picker->show();
    showExposed(canvas.get());
    canvas->repaint();
    tick(context);
    canvas->repaint();
    for (auto _ : state) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
        QCoreApplication::sendEvent(canvas.get(), &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Up, Qt::NoModifier);
        QCoreApplication::sendEvent(canvas.get(), &release);
        tick(context);
        for (const QRect &r : canvas->takeUpdates())
            canvas->repaint(r);
    }
    if (picker->pickerImpl()->mDay == 1 && state.iterations() % 31 != 0)
        state.SkipWithError("the key did not step the picker");
    picker->pickerImpl()->mpRepeatTimer->stop();
    canvas->setRootWidget(nullptr);
    Tag::discard(tag);
    canvas.reset();
    QCoreApplication::sendPostedEvents(nullptr, 0);
    context->mListeners[0].initialize();
}
BENCHMARK(stepOurs)->Name("Step/up/ours")->Unit(benchmark::kMicrosecond);

void stepQDateEdit(benchmark::State &state)
{
    QDateEdit edit(QDate(2008, 5, 1));
    edit.setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    edit.setWrapping(true);
    edit.setGeometry(0, 0, 240, 72);
    showExposed(&edit);
    edit.setCurrentSection(QDateTimeEdit::DaySection);
    edit.repaint();
    for (auto _ : state) {
        edit.stepBy(1);
        edit.repaint();
    }
}
BENCHMARK(stepQDateEdit)->Name("Step/up/qdateedit")->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("PYM_RES_FONT_PATH"))
        qputenv("PYM_RES_FONT_PATH", "/usr/share/fonts/truetype/dejavu");
    QApplication app(argc, argv);
    ResourceManager::getResourceManager();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter("median", {{"ours", "qdateedit"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    ResourceManager::stopLoader();
    return 0;
}
