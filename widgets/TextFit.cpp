/*
 * Shrinks the fonts of labels, check boxes, radio buttons and push buttons without a style sheet
 * until their plain text fits the room the widget gives it. room subtracts indicator, spacing or
 * frame from the widget's width, width measures the widest text line, and fits compares them,
 * testing both directions for word-wrapped labels. fit steps the font down by half points or
 * single pixels to a floor; a label that still does not fit then wraps and grows downwards. fitAll
 * applies fit to a root and all its descendants.
 */
#include "widgets/TextFit.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTextDocument>

namespace TextFit {

namespace {

QString plainText(const QWidget *widget)
{
    if (const auto *label = qobject_cast<const QLabel *>(widget)) {
        // Rich text gives an empty string, so width() is 0 and the label counts as fitting and is
        // never shrunk.
        if (label->textFormat() == Qt::RichText || Qt::mightBeRichText(label->text()))
            return QString();
        return label->text();
    }
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget)) {
        QString text = button->text();
        // Drops each mnemonic '&' not followed by another: "&Save" becomes "Save" and "&&" becomes
        // "&", the text that is drawn.
        static const QRegularExpression mnemonic(QStringLiteral("&(?!&)"));
        text.remove(mnemonic);
        return text;
    }
    return QString();
}

// A push button styled by a style sheet takes its font from the sheet.
bool plainPushButton(const QWidget *widget)
{
    return qobject_cast<const QPushButton *>(widget) && widget->styleSheet().isEmpty();
}

bool handled(const QWidget *widget)
{
    // Push buttons count only without a style sheet; the other types always do.
    return qobject_cast<const QLabel *>(widget) || qobject_cast<const QCheckBox *>(widget)
           || qobject_cast<const QRadioButton *>(widget) || plainPushButton(widget);
}

} // namespace

int room(const QWidget *widget)
{
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        return label->contentsRect().width() - 2 * label->margin();
    if (qobject_cast<const QCheckBox *>(widget) || qobject_cast<const QRadioButton *>(widget)) {
        const QStyle *style = widget->style();
        const bool check = qobject_cast<const QCheckBox *>(widget) != nullptr;
        const int indicator = style->pixelMetric(check ? QStyle::PM_IndicatorWidth
                                                       : QStyle::PM_ExclusiveIndicatorWidth,
                                                 nullptr,
                                                 widget);
        const int spacing = style->pixelMetric(check ? QStyle::PM_CheckBoxLabelSpacing
                                                     : QStyle::PM_RadioButtonLabelSpacing,
                                               nullptr,
                                               widget);
        // The check box or radio button's width less its indicator and the gap before the text,
        // both from the widget's style.
        return widget->width() - indicator - spacing;
    }
    if (qobject_cast<const QPushButton *>(widget)) {
        // The label is drawn centred and clipped only by the button's edge:
        // the bevel's margin may be used, the frame may not.
        const QStyle *style = widget->style();
        return widget->width()
               - 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, widget);
    }
    // Any other widget offers its whole width.
    return widget->width();
}

int width(const QWidget *widget)
{
    if (!handled(widget))
        return 0;
    const QString text = plainText(widget);
    if (text.isEmpty())
        return 0;
    const QFontMetrics metrics(widget->font());
    int widest = 0;
    // Each line of the text is measured on its own: for "Save\nSave as" the result is the width of
    // "Save as".
    for (const QString &line : text.split(QLatin1Char('\n')))
        widest = qMax(widest, metrics.horizontalAdvance(line));
    return widest;
}

bool fits(const QWidget *widget)
{
    const int textWidth = width(widget);
    // Zero means no text, rich text or an unhandled widget: nothing to fit.
    if (textWidth == 0)
        return true;
    const auto *label = qobject_cast<const QLabel *>(widget);
    if (label && label->wordWrap()) {
        const QFontMetrics metrics(label->font());
        // Height 10000 leaves the wrap effectively unbounded downwards, so boundingRect wraps at
        // the room's width and reports the full height. A single word wider than the room still
        // makes the width too large.
        const QRect needed = metrics.boundingRect(
                QRect(0, 0, room(label), 10000), Qt::TextWordWrap, label->text());
        return needed.width() <= room(label) && needed.height() <= label->contentsRect().height();
    }
    return textWidth <= room(widget);
}

void fit(QWidget *widget, int minPointSize)
{
    // Null, unhandled or already fitting widgets are left unchanged.
    if (!widget || !handled(widget) || fits(widget))
        return;
    QFont font = widget->font();
    qreal size = font.pointSizeF();
    if (size > 0) {
        // Example with 9 points and a floor of 7: tries 8.5, 8, 7.5 and 7 in turn, stopping at the
        // first that fits and never going below 7.
        while (!fits(widget) && size - 0.5 >= minPointSize) {
            size -= 0.5;
            font.setPointSizeF(size);
            widget->setFont(font);
        }
    } else if (font.pixelSize() > 0) {
        // A font given in pixels: the floor in pixels at 96 dots per inch.
        const int minPixels = qRound(minPointSize * 96.0 / 72.0);
        // Example: a floor of 7 points gives qRound(9.33) = 9 pixels, so the pixel size steps down
        // one at a time to 9 at most.
        int pixels = font.pixelSize();
        while (!fits(widget) && pixels - 1 >= minPixels) {
            font.setPixelSize(--pixels);
            widget->setFont(font);
        }
    }
    // Only labels wrap; a button still too wide at the floor keeps its smallest font.
    if (auto *label = qobject_cast<QLabel *>(widget); label && !fits(label)) {
        label->setWordWrap(true);
        // Two lines need room for two: the label grows downwards if it must.
        const QFontMetrics metrics(label->font());
        const QRect needed = metrics.boundingRect(
                QRect(0, 0, room(label), 10000), Qt::TextWordWrap, label->text());
        // Only the height grows, by exactly the shortfall between the wrapped text and the
        // contents rectangle; the width stays.
        if (needed.height() > label->contentsRect().height())
            label->resize(label->width(),
                          label->height() + needed.height() - label->contentsRect().height());
    }
}

void fitAll(QWidget *root, int minPointSize)
{
    if (!root)
        return;
    fit(root, minPointSize);
    // findChildren searches recursively, so every descendant is reached, not only direct children.
    for (QWidget *child : root->findChildren<QWidget *>()) {
        if (handled(child))
            fit(child, minPointSize);
    }
}

} // namespace TextFit
