/*
 * Builds a form whose controls live in memory. The controls base is built first, then Form
 * receives the work list, pointers to the author choices, the log box and a voice: the one given,
 * or else this form's own silent voice. Click listeners forward to Form's handlers, and load runs
 * last, once everything is wired.
 */
#include "MemoryForm.h"

#include "Bank.h"

#include <utility>

namespace tarvona {

namespace {

// Captions follow AuthorNames in order, so choice i is captioned with author name i.
std::vector<std::string> authorCaptions()
{
    std::vector<std::string> captions;
    for (std::string_view name : AuthorNames()) {
        captions.emplace_back(name);
    }
    return captions;
}

// These pointers stay valid because a MemoryChoiceGroup never grows after it is built.
std::vector<AuthorChoice *> choicesOf(MemoryChoiceGroup &group)
{
    std::vector<AuthorChoice *> choices;
    choices.reserve(static_cast<std::size_t>(group.count()));
    for (int i = 0; i < group.count(); ++i) {
        choices.push_back(&group.choice(i));
    }
    return choices;
}

} // namespace

MemoryFormControls::MemoryFormControls(std::string initialLog)
    : m_authors(authorCaptions()), m_log(std::move(initialLog))
{
}

MemoryForm::MemoryForm(std::string initialLog, FormVoice *voice)
    : MemoryFormControls(std::move(initialLog)),
      Form(m_works, choicesOf(m_authors), m_log, voice != nullptr ? *voice : static_cast<FormVoice &>(*this))
{
    // The listeners are set before load, so any selection change that load makes reaches the form.
    m_works.setClickListener([this] { workListClicked(); });
    m_authors.setClickListener([this](int i) { authorClicked(i); });
    load();
}

void MemoryForm::pickAuthor(int i)
{
    m_authors.userClick(i);
}

void MemoryForm::pickWork(int i)
{
    // A program write of the selection is still reported to the work list's listener, just as a
    // user's click would be.
    m_works.SetListIndex(i);
}

void MemoryForm::restart()
{
    restartClicked();
}

MemoryList &MemoryForm::list(int i)
{
    if (i == 0) {
        return m_works;
    }
    return hiddenList(i);
}

void MemoryForm::showError(const std::string &reason)
{
    // The error text is stored instead of shown, so that tests can read it through failures().
    m_failures.push_back(ErrorMessage(reason));
}

} // namespace tarvona
