#include "ui/tags/models/viewmodel.h"

#include "ui/core/widgets/svgwidget.h"
#include "ui/tags/models/infoareamodel.h"
#include "ui/tags/models/statusbarmodel.h"
#include "ui/tags/softkeys.h"
#include "ui/tags/viewtag.h"

namespace {

char *text(const char *literal)
{
    return const_cast<char *>(literal);
}

// The frame's rows, after the view's own.
const FieldMapping kFrameRows[] = {
    {FieldMapping::kChildWidget, text("0"), text("statusbar"), 0},
    {FieldMapping::kChildWidget, text("1"), text("content"), 0},
    {FieldMapping::kChildWidget, text("2"), text("softkeys"), 0},
    {FieldMapping::kChildWidget, text("3"), text("infoarea"), 0},
    {FieldMapping::kEvent, text("b"), text("statusbar"), 0},
    {FieldMapping::kEvent, text("i"), text("infoarea"), 0},
    {FieldMapping::kForeignFileAlt, text("wallpaper"), text("wallpaper"), 0},
    {FieldMapping::kEvent, text("m"), text("softkeys"), 0},
    {FieldMapping::kEvent, text("c"), text("content"), 0},
};

const QString kShow = QStringLiteral("show");
const QString kHide = QStringLiteral("hide");
const QString kTrue = QStringLiteral("true");

bool endsInSvg(const QString &file)
{
    return file.endsWith(QLatin1String(".svg"));
}

// A plain widget on the skin file with its model, realized.
SVGWidget *realizedWidget(const QString &file, SVGDataModel *model)
{
    const QByteArray name = file.toUtf8();
    auto *widget = new SVGWidget(name.constData());
    widget->initializeWidgetData(model);
    widget->realize();
    return widget;
}

} // namespace

ViewModel::ViewModel(ViewTag *view) : TagDM(view)
{
}

ViewModel::~ViewModel()
{
    delete mParts[INFOAREA];
    mParts[INFOAREA] = nullptr;
    mParts[SOFTKEYS] = nullptr;
    Softkeys::discardMenu(mSoftkeys);
    mSoftkeys = nullptr;
}

ViewTag *ViewModel::view() const
{
    return dynamic_cast<ViewTag *>(mTag);
}

void ViewModel::getFieldMapping(FieldMapping **rows, unsigned long *count)
{
    TagDM::getFieldMapping(rows, count);
    appendFieldMapping(kFrameRows, sizeof kFrameRows / sizeof kFrameRows[0]);
    *rows = mRows;
    *count = mRowCount;
}

QString ViewModel::getField(void *, char *field)
{
    ViewTag *frame = view();
    if (!frame || !field)
        return QStringLiteral("");
    auto onOff = [frame](const char *property) {
        return frame->getAttribute(QString::fromLatin1(property), true) == kTrue ? kShow : kHide;
    };
    switch (field[0]) {
    case 'w':
        return frame->getAttribute(QString::fromLatin1(field), true);
    case 'b':
        return onOff("statusbarOn");
    case 'm':
        return onOff("softkeysOn");
    case 'i':
        return onOff("infoareaOn");
    case 'c': {
        auto *content = dynamic_cast<UITag *>(mContent);
        return content && content->getAttribute(QStringLiteral("visible"), true) == QLatin1String("false") ? kHide
                                                                                                             : kShow;
    }
    default: {
        // Deviation, kept on purpose: the view model's own rule gives any other field
        // the empty string, but then the rows of a view's "fields" would bind nothing.
        // The demo's frame shows every view's title through the row "title=label" of
        // the default style sheet, which needs the view's "label" here; so any other
        // field is the view's attribute of that name ("" when it has none).
        const QString value = frame->getAttribute(QString::fromLatin1(field), true);
        return value.isNull() ? QStringLiteral("") : value;
    }
    }
}

SVGWidget *ViewModel::getForeignObject(void *, char *field, unsigned char *owned)
{
    if (owned)
        *owned = 0;
    if (!field || field[0] < '0' || field[0] >= '0' + kPartCount)
        return nullptr;
    const int index = field[0] - '0';
    if (mParts[index])
        return mParts[index];
    switch (index) {
    case STATUSBAR:
        mParts[index] = makeStatusBar();
        break;
    case CONTENT:
        mParts[index] = findContent();
        break;
    case SOFTKEYS:
        mParts[index] = makeSoftkeys();
        break;
    default:
        mParts[index] = makeInfoArea();
        break;
    }
    return mParts[index];
}

SVGWidget *ViewModel::getChildWidget(int index)
{
    return index >= 0 && index < kPartCount ? mParts[index] : nullptr;
}

SVGWidget *ViewModel::makeStatusBar()
{
    if (ViewTag::gpStatusBar)
        return ViewTag::gpStatusBar;
    ViewTag *frame = view();
    const QString file = frame ? frame->getAttribute(QStringLiteral("statusbar"), true) : QString();
    if (!endsInSvg(file))
        return nullptr;
    ViewTag::gpStatusBar = realizedWidget(file, new StatusbarModel);
    return ViewTag::gpStatusBar;
}

// Mend: the walk up from the focused tag stops at null, so a focused tag that is not
// below this view gives no content instead of walking off the tree; and only a
// visible tag has a widget to show.
SVGWidget *ViewModel::findContent()
{
    ViewTag *frame = view();
    Tag *tag = frame ? frame->getFocused() : nullptr;
    while (tag && tag->getParent() != frame)
        tag = tag->getParent();
    auto *content = dynamic_cast<UITag *>(tag);
    if (!content)
        return nullptr;
    mContent = content;
    return content->getWidget();
}

SVGWidget *ViewModel::makeSoftkeys()
{
    if (!mSoftkeys)
        mSoftkeys = Softkeys::makeMenu(view());
    return Softkeys::menuWidget(mSoftkeys);
}

SVGWidget *ViewModel::makeInfoArea()
{
    ViewTag *frame = view();
    const QString file = frame ? frame->getAttribute(QStringLiteral("infoarea"), true) : QString();
    if (!endsInSvg(file))
        return nullptr;
    return realizedWidget(file, new InfoareaModel(frame));
}
