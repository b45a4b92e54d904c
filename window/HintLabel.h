#pragma once

#include <QLabel>

#include <chrono>

class QTimer;

namespace tarvona {

/// A label that can show a passing hint over its own text, in a box of a tooltip's colours.
/// The box is part of the label's picture, not a widget: it takes no click, moves nothing, and
/// gives assistive technology nothing to read, for a hint shown is one a screen reader has been
/// told already. It goes when its time is up, or at the next key press or click in the label's
/// window.
class HintLabel : public QLabel
{
    Q_OBJECT
public:
    /// A label showing the text, and no hint.
    explicit HintLabel(const QString &text, QWidget *parent = nullptr);

    /// Shows the hint over the label for the given time, in place of any hint shown before.
    void showHint(const QString &hint, std::chrono::milliseconds time);
    /// Takes the hint away, if one is shown.
    void hideHint();
    /// The hint shown; empty when none is.
    [[nodiscard]] QString hint() const { return m_hint; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_hint;
    QTimer *m_timer;
};

} // namespace tarvona
