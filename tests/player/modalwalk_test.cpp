// The application object's modal stack, and the return-to-idle walk over it when
// the player goes to the background.
#include "player_test_support.h"

#include "player/dispatch/zplayerevent.h"

#include "platform/zapplication/zapplication.h"

#include <QDialog>
#include <QStringList>

#include <memory>
#include <vector>

using namespace playertest;

namespace {

// What a modal dialog does with the return-to-idle event.
enum class Reaction { Close, StopWalk, Nothing };

class IdleDialog : public QDialog
{
public:
    IdleDialog(const QString &name, Reaction reaction, QStringList *served)
        : mName(name), mReaction(reaction), mServed(served)
    {
        setModal(true);
    }

    bool event(QEvent *event) override
    {
        if (int(event->type()) != ZReturnIdleEvent::kType)
            return QDialog::event(event);
        auto *idle = static_cast<ZReturnIdleEvent *>(event);
        mServed->append(mName);
        mCodes.append(idle->mCode);
        if (mReaction == Reaction::Close)
            hide();
        else if (mReaction == Reaction::StopWalk)
            idle->mPropagate = false;
        return true;
    }

    QList<int> mCodes;

private:
    QString mName;
    Reaction mReaction;
    QStringList *mServed;
};

class ModalWalkTest : public PlayerTest
{
protected:
    ZApplication *app() const { return mPlayer->getApp(); }
};

} // namespace

TEST_F(ModalWalkTest, TheModalStackFollowsShownModalWindows)
{
    ASSERT_TRUE(app()->modalStack().isEmpty());
    QStringList unused;
    auto first = std::make_unique<IdleDialog>("first", Reaction::Nothing, &unused);
    auto second = std::make_unique<IdleDialog>("second", Reaction::Nothing, &unused);
    QDialog modeless;
    modeless.show();
    EXPECT_TRUE(app()->modalStack().isEmpty());

    first->show();
    second->show();
    EXPECT_EQ(app()->modalStack(), (QList<QWidget *>{first.get(), second.get()}));
    EXPECT_EQ(app()->topModalWidget(), second.get());
    // Shown again: it moves to the top.
    first->hide();
    first->show();
    EXPECT_EQ(app()->topModalWidget(), first.get());
    second->hide();
    EXPECT_EQ(app()->modalStack(), (QList<QWidget *>{first.get()}));
    // A window destroyed while shown leaves the stack too.
    first.reset();
    EXPECT_TRUE(app()->modalStack().isEmpty());
    EXPECT_EQ(app()->topModalWidget(), nullptr);
}

TEST_F(ModalWalkTest, TheMainWidgetIsForgottenWhenItGoes)
{
    auto window = std::make_unique<QWidget>();
    app()->setMainWidget(window.get());
    EXPECT_EQ(app()->mainWidget(), window.get());
    window.reset();
    EXPECT_EQ(app()->mainWidget(), nullptr);
}

TEST_F(ModalWalkTest, GoingToTheBackgroundWalksTheModalWindowsTopFirst)
{
    // The dialogs' reactions from the bottom of the stack to its top, and the order in
    // which they are expected to receive the event.
    const struct
    {
        std::vector<Reaction> reactions;
        QStringList served;
    } cases[] = {
        // Both close themselves: both served, the more recent first.
        {{Reaction::Close, Reaction::Close}, {"d1", "d0"}},
        // The top one stops the walk.
        {{Reaction::Nothing, Reaction::StopWalk}, {"d1"}},
        // The top one stays: the one below is next.
        {{Reaction::Nothing, Reaction::Nothing}, {"d1", "d0"}},
        // One below the top that stays: each window still gets the event once.
        {{Reaction::Nothing, Reaction::Nothing, Reaction::Nothing}, {"d2", "d1", "d0"}},
        {{Reaction::Close, Reaction::Nothing, Reaction::Close}, {"d2", "d1", "d0"}},
        {{Reaction::Nothing, Reaction::Close, Reaction::Nothing}, {"d2", "d1", "d0"}},
        {{Reaction::StopWalk, Reaction::Nothing, Reaction::Close}, {"d2", "d1", "d0"}},
        {{Reaction::Nothing, Reaction::StopWalk, Reaction::Nothing}, {"d2", "d1"}},
        // Nothing modal: nothing to walk.
        {{}, {}},
    };
    for (const auto &c : cases) {
        QStringList served;
        std::vector<std::unique_ptr<IdleDialog>> dialogs;
        for (size_t i = 0; i < c.reactions.size(); ++i) {
            dialogs.push_back(std::make_unique<IdleDialog>(QStringLiteral("d%1").arg(i),
                                                           c.reactions[i], &served));
            dialogs.back()->show();
        }
        EXPECT_EQ(mPlayer->callNative("background", 0, nullptr), VARIANT_NULL);
        EXPECT_EQ(served, c.served);
        EXPECT_FALSE(mPlayer->isForeground());
        for (const auto &dialog : dialogs) {
            for (int code : dialog->mCodes)
                EXPECT_EQ(code, -5000);
        }
        mPlayer->callNative("foreground", 0, nullptr);
    }
    EXPECT_TRUE(app()->modalStack().isEmpty());
}
