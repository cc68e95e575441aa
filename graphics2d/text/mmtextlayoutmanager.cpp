/* The context's text layout manager: the library's layout control, and the
 * maker of layouts. */
#include "graphics2d/text/mmtextlayout.h"

#include <new>

namespace TIRN {
namespace Graphics2D {

MMTextLayoutManager::MMTextLayoutManager(MMContext2D *context)
    : context(context), control(TsLayoutControl_new(this, context))
{
}

MMTextLayoutManager::~MMTextLayoutManager()
{
    TsLayoutControl_delete(control);
}

MMTextLayout *MMTextLayoutManager::createTextLayout()
{
    return new (std::nothrow) MMTextLayout(this);
}

void MMTextLayoutManager::destroyTextLayout(MMTextLayout *layout)
{
    delete layout;
}

void MMContext2D::initTextLayoutManager()
{
    if (!textLayoutManager)
        textLayoutManager = new (std::nothrow) MMTextLayoutManager(this);
}

void MMContext2D::releaseTextLayoutManager()
{
    delete textLayoutManager;
    textLayoutManager = nullptr;
}

} // namespace Graphics2D
} // namespace TIRN
