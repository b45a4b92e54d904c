#include "HintLabel.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOption>
#include <QTimer>
#include <QToolTip>

#include <algorithm>

namespace tarvona {

namespace {

// Room between the box's frame and the hint, in logical pixels: beside it, and above and below.
constexpr int Padding = 6;
constexpr int VerticalPadding = 1;

} // namespace

HintLabel::HintLabel(const QString &text, QWidget *parent) : QLabel(text, parent), m_timer(new QTimer(this))
{
    m_timer->setObjectName(QStringLiteral("HintTimer"));
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &HintLabel::hideHint);
}

void HintLabel::showHint(const QString &hint, std::chrono::milliseconds time)
{
    if (hint.isEmpty()) {
        hideHint();
        return;
    }
    m_hint = hint;
    m_timer->start(time);
    // Every key press and click of the application passes here while a hint is shown, and
    // only then.
    QCoreApplication::instance()->installEventFilter(this);
    update();
}

void HintLabel::hideHint()
{
    if (m_hint.isEmpty()) {
        return;
    }
    m_hint.clear();
    m_timer->stop();
    QCoreApplication::instance()->removeEventFilter(this);
    update();
}

bool HintLabel::eventFilter(QObject *watched, QEvent *event)
{
    // A double click's second press is no new click to the pupil, and leaves the hint its
    // first press showed.
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::MouseButtonPress) {
        const auto *widget = qobject_cast<QWidget *>(watched);
        if (widget != nullptr && widget->window() == window()) {
            hideHint();
        }
    }
    return false;
}

void HintLabel::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    if (m_hint.isEmpty()) {
        return;
    }
    // Wide enough to hide the label's own text, so that no letter of it peeks out beside the
    // hint, and a pixel clear of the label's top and bottom, which a neighbour may overlap.
    const QFontMetrics metrics = fontMetrics();
    const int textWidth = std::max(metrics.horizontalAdvance(m_hint), metrics.horizontalAdvance(text()));
    const int frameAndPadding = 2 * (1 + VerticalPadding);
    QRect box(
        0, 0, std::min(textWidth + (2 * Padding), width()), std::min(metrics.height() + frameAndPadding, height() - 2));
    box.moveCenter(rect().center());

    QStyleOption option;
    option.initFrom(this);
    option.rect = box;
    option.palette = QToolTip::palette();
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_PanelTipLabel, &option, &painter, this);
    painter.setPen(option.palette.color(QPalette::ToolTipText));
    painter.drawText(box, Qt::AlignCenter, m_hint);
}

} // namespace tarvona
