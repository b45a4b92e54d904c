#include "Form.h"
#include "MemoryForm.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace tarvona;

namespace {

using Calls = std::vector<std::string>;

// A front end's voice that records each call it is handed, with the number of works listed at
// that moment, as a screen reader would hear them.
class RecordingVoice : public FormVoice
{
public:
    explicit RecordingVoice(bool atOnce) : m_atOnce(atOnce) { }

    const ChoiceList *works = nullptr;
    Calls calls;

    [[nodiscard]] bool tellsVerdictAtOnce() const override { return m_atOnce; }
    void tell(const std::string &message) override { calls.push_back("tell " + message + listed()); }
    void tellThenRow(const std::string &message, bool answered) override
    {
        calls.push_back(std::string(answered ? "answered " : "refused ") + message + listed() + ", then the row");
    }
    void showError(const std::string &reason) override { calls.push_back("error " + reason); }

private:
    [[nodiscard]] std::string listed() const
    {
        return works == nullptr ? "" : " / " + std::to_string(works->ListCount());
    }

    bool m_atOnce;
};

// What a pupil who cannot see the screen is told, in order: each pick's verdict or hint before
// the row the cursor is on (a verdict told at once, while its work is still listed, where the
// front end asks for that), a restart's message, and nothing for anything else.
TEST(Form, HandsEachMessageToTheVoiceInOrder)
{
    struct Step
    {
        const char *what;
        void (*act)(MemoryForm &);
        Calls later;  // a front end that tells a verdict with the end of its pick
        Calls atOnce; // one that tells it the moment it is written
    };
    const std::vector<Step> steps = {
        {.what = "a refused pick",
            .act = [](MemoryForm &f) { f.pickWork(1); },
            .later = {"refused Първо изберете автор. / 9, then the row"},
            .atOnce = {"refused Първо изберете автор. / 9, then the row"}},
        {.what = "an author", .act = [](MemoryForm &f) { f.pickAuthor(4); }, .later = {}, .atOnce = {}},
        {.what = "a right answer",
            .act = [](MemoryForm &f) { f.pickWork(0); },
            .later = {"answered Вярно Софокъл:Антигона / 8, then the row"},
            .atOnce = {"tell Вярно Софокъл:Антигона / 9", "answered  / 8, then the row"}},
        {.what = "the same author again", .act = [](MemoryForm &f) { f.pickAuthor(4); }, .later = {}, .atOnce = {}},
        {.what = "a wrong answer",
            .act = [](MemoryForm &f) { f.pickWork(4); },
            .later = {"answered Невярно Софокъл:Медея / 7, then the row"},
            .atOnce = {"tell Невярно Софокъл:Медея / 8", "answered  / 7, then the row"}},
        {.what = "a hidden list's change",
            .act = [](MemoryForm &f) { f.list(1).SetListIndex(2); },
            .later = {},
            .atOnce = {}},
        {.what = "a pick right after an answer",
            .act = [](MemoryForm &f) { f.pickWork(0); },
            .later = {"refused Първо изберете автор. / 7, then the row"},
            .atOnce = {"refused Първо изберете автор. / 7, then the row"}},
        {.what = "a restart",
            .act = [](MemoryForm &f) { f.restart(); },
            .later = {"tell Нов избор. Всички 9 произведения са отново в списъка. / 9"},
            .atOnce = {"tell Нов избор. Всички 9 произведения са отново в списъка. / 9"}},
    };
    for (const bool atOnce : {false, true}) {
        RecordingVoice voice(atOnce);
        MemoryForm form("Задание\r\n", &voice);
        voice.works = &form.list(0);
        for (const Step &step : steps) {
            voice.calls.clear();
            step.act(form);
            EXPECT_EQ(voice.calls, atOnce ? step.atOnce : step.later) << step.what << (atOnce ? ", at once" : "");
        }
    }
}

// A work list that fails while it is being filled again.
class FailingList : public MemoryList
{
public:
    bool failing = false;

private:
    void added(int /*row*/) override
    {
        if (failing) {
            throw std::runtime_error("the list is full");
        }
    }
};

TEST(Form, AFailedRestartTellsItsErrorAndNotThatTheWorksAreBack)
{
    FailingList works;
    MemoryChoiceGroup group({"А", "Б", "В", "Г", "Д"});
    std::vector<AuthorChoice *> authors;
    authors.reserve(5);
    for (int i = 0; i < group.count(); ++i) {
        authors.push_back(&group.choice(i));
    }
    MemoryTextBox log;
    RecordingVoice voice(false);
    Form form(works, authors, log, voice);
    form.load();
    works.failing = true;
    form.restartClicked();
    EXPECT_EQ(voice.calls, Calls {"error the list is full"});
    works.failing = false;
    form.restartClicked();
    EXPECT_EQ(voice.calls.back(), "tell Нов избор. Всички 9 произведения са отново в списъка.");
}

} // namespace
