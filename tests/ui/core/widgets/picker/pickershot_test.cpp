// What a person sees of the date picker: the project's picker skin on a canvas of
// its size, against images made once and looked at. A differing picture is written
// beside the test as <name>-actual.png.
#include "ui/core/keys/keys.h"
#include "ui/core/widgets/picker/pickertimer.h"
#include "ui/core/widgets/picker/pickerwidget.h"
#include "ui/core/widgets/picker/pickerwidgetimpl.h"
#include "ui/tags/models/pickerdm.h"
#include "ui/tags/uitag.h"

#include "svg/namespaces/core/events/event.h"

#include "reference_image.h"
#include "utildatetime.h"
#include "widget_support.h"

#include <gtest/gtest.h>

#include <QLocale>

using TIRN::MMS::Event;
using widgettest::compareWithReference;

namespace {

class DateTag : public UITag
{
public:
    DateTag()
    {
        setName(QStringLiteral("editor"));
        setAttribute(QStringLiteral("fields"), "Field1=field1;Field2=field2;Field3=field3;weekday=weekday");
    }
    QString getFile() override { return QStringLiteral(VESK_CONTENT_DIR "/skins/default/picker/picker.svg"); }
    SVGWidget *makeWidget(const char *file) override { return file ? new PickerWidget(file) : nullptr; }
    SVGDataModel *createModel() override { return new PickerDM(this); }
};

class PickerShot : public ::testing::Test
{
protected:
    PickerShot()
    {
        UTIL_DateTime::setDateFormat(2);
        mSavedLocale = QLocale();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        picker = static_cast<PickerWidget *>(mTag->getWidget());
        const MMExtent rect = {0, 0, 240, 72};
        picker->resize(&rect);
        mCanvas.canvas()->setRootWidget(picker);
        picker->show();
        // Focused as a view focuses it: the first field has the document's focus.
        picker->setFocus(true, false);
    }
    ~PickerShot() override
    {
        picker->pickerImpl()->mpRepeatTimer->stop();
        mCanvas.canvas()->setRootWidget(nullptr);
        Tag::discard(mTag);
        QLocale::setDefault(mSavedLocale);
        UTIL_DateTime::setDateFormat(0);
    }
    int key(quint32 code, int k)
    {
        Event event;
        event.clear();
        event.code = code;
        event.keyIdentifier = quint32(k);
        return picker->pickerImpl()->handleKeyEvent(&event);
    }
    QImage shot()
    {
        for (int i = 0; i < 3; ++i)
            widgettest::CanvasFixture::tick();
        return mCanvas.paintAll();
    }

    QLocale mSavedLocale;
    widgettest::CanvasFixture mCanvas{240, 72};
    DateTag *mTag = new DateTag;
    PickerWidget *picker = nullptr;
};

// The year's field is the third: it is widened for four digits. Right twice gives it
// the focus, and up held shows its arrow lit.
TEST_F(PickerShot, TheYearFieldActiveWithItsArrowHeld)
{
    ASSERT_TRUE(picker->validateAndSetFields(QStringLiteral("25/12/2008"), QStringLiteral("1/1/1970"),
                                             QStringLiteral("31/12/2037"), QStringLiteral("1/1/2000"), true, true));
    picker->refresh();
    key(Event::KEYDOWN, Keys::KEY_RIGHT);
    key(Event::KEYDOWN, Keys::KEY_RIGHT);
    key(Event::KEYDOWN, Keys::KEY_UP);
    ASSERT_EQ(picker->getData(), QStringLiteral("25/12/2009"));
    EXPECT_EQ(compareWithReference(shot(), "picker-year-active"), 0);
}

} // namespace
