#pragma once
// How a non-string variant becomes text: the translator interface, its one
// implementation, and the process-wide holder through which variant::toString
// reaches it.
#include <QString>

#include <atomic>

class Node;
class variant;

// Turns a variant into display text. Translators are never deleted, so the
// destructor is not virtual (and not public).
class I18NTranslator
{
public:
    virtual QString translate(const variant &value) = 0;

protected:
    I18NTranslator() = default;
    ~I18NTranslator() = default;
};

// The translator of the process: integers with "%d", doubles with "%f"
// (0.5 reads "0.500000"), booleans "true"/"false", nodes through
// Node::toString; any other type gives its own text (null for invalid, null
// and raw bytes).
class DefaultI18NTranslator final : public I18NTranslator
{
public:
    QString translate(const variant &value) override;
    QString translate(int value);
    QString translate(bool value);
    QString translate(double value);
    QString translate(Node *node);
};

// Holds the process translator. Made on first use, once, whichever thread
// gets there first; never freed.
class I18NManager
{
public:
    // Null until the first conversion of a non-string variant creates the holder.
    static std::atomic<I18NManager *> mpI18NManager;

    // The holder, created with a DefaultI18NTranslator on the first call.
    static I18NManager *getI18NManager();

    I18NTranslator *getTranslator() const { return mpTranslator; }

private:
    explicit I18NManager(I18NTranslator *translator) : mpTranslator(translator) {}
    I18NManager(const I18NManager &) = delete;
    I18NManager &operator=(const I18NManager &) = delete;

    I18NTranslator *mpTranslator;
};
