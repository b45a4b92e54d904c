/*
 * Keeps author choices and a text box in memory, drawn nowhere. The group owns its Choice objects
 * and stores only the selected index. Each Choice reads and writes that index through a reference
 * to its group, so at most one choice reads as set. Only userClick reports to the listener;
 * SetValue changes the selection without any report.
 */
#include "MemoryControls.h"

#include <stdexcept>
#include <utility>

namespace tarvona {

MemoryChoiceGroup::MemoryChoiceGroup(const std::vector<std::string> &captions)
{
    // The vector never grows after construction, so the references that choice hands out stay
    // valid for the group's whole life.
    m_choices.reserve(captions.size());
    for (std::size_t i = 0; i < captions.size(); ++i) {
        m_choices.emplace_back(*this, static_cast<int>(i), captions[i]);
    }
}

void MemoryChoiceGroup::setClickListener(std::function<void(int)> listener)
{
    m_clickListener = std::move(listener);
}

void MemoryChoiceGroup::userClick(int i)
{
    (void)choice(i); // validates i before anything changes
    // Clicking the choice that is already selected changes nothing and is not reported:
    // userClick(2) twice calls the listener once.
    if (m_selected == i) {
        return;
    }
    m_selected = i;
    if (m_clickListener) {
        m_clickListener(i);
    }
}

int MemoryChoiceGroup::count() const
{
    return static_cast<int>(m_choices.size());
}

AuthorChoice &MemoryChoiceGroup::choice(int i)
{
    // Validation happens here so that userClick and every caller of choice share one error.
    if (i < 0 || i >= count()) {
        throw std::out_of_range(
            "author choice " + std::to_string(i) + " is outside a group of " + std::to_string(count()));
    }
    return m_choices[static_cast<std::size_t>(i)];
}

int MemoryChoiceGroup::selected() const
{
    return m_selected;
}

MemoryChoiceGroup::Choice::Choice(MemoryChoiceGroup &group, int index, std::string caption)
    : m_group(group), m_index(index), m_caption(std::move(caption))
{
}

std::string MemoryChoiceGroup::Choice::Caption() const
{
    return m_caption;
}

bool MemoryChoiceGroup::Choice::Value() const
{
    return m_group.m_selected == m_index;
}

void MemoryChoiceGroup::Choice::SetValue(bool value)
{
    // Written by the program, so never reported as a click.
    if (value) {
        // Only one index is stored, so setting this choice deselects the one selected before;
        // clearing a choice that is not selected leaves the selection alone.
        m_group.m_selected = m_index;
    } else if (m_group.m_selected == m_index) {
        m_group.m_selected = -1;
    }
}

MemoryTextBox::MemoryTextBox(std::string text) : m_text(std::move(text)) { }

std::string MemoryTextBox::Text() const
{
    return m_text;
}

void MemoryTextBox::SetText(const std::string &text)
{
    m_text = text;
}

} // namespace tarvona
