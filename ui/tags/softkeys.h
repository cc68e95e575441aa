#pragma once
// What the view frame asks of its soft-key bar, the view's level-0 menu
// (MenuImplTag): one place where the frame meets the menus. The bar's widget exists
// once the view has a focused tag (the menus collect their entries around it).
//
// GUI thread only.
class MenuImplTag;
class SVGWidget;
class ViewTag;

namespace Softkeys {

// The view's level-0 menu (no opening entry, at 0, 0, 0); owned by the caller.
MenuImplTag *makeMenu(ViewTag *view);
// Deletes the menu and its widget; null is allowed.
void discardMenu(MenuImplTag *menu);
// The menu's widget (the soft-key bar), made on first use; null for no menu.
SVGWidget *menuWidget(MenuImplTag *menu);
// Closes the menu's options popup when one is open.
void closePopup(MenuImplTag *menu);
// Redraws the menu (UITag::refresh).
void refresh(MenuImplTag *menu);
// Rebuilds the menu's widget from the current skin (UITag::updateWidget).
void updateWidget(MenuImplTag *menu);
// Reloads the menu (UITag::reload).
void reload(MenuImplTag *menu);

} // namespace Softkeys
