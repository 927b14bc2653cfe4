/*
 * Inspects a page that is shown and laid out, with the widgets' own fonts, styles and models, and
 * with no input beyond root and a picture of it. widgetsUnder gathers the widgets on screen, and
 * both public functions walk that list. shownTexts turns each widget's visible words into entries
 * labelled with their path and kind, with table cells marked as data. layoutFaults measures each
 * text against the room its widget gives it and notes where every text is drawn. It then checks
 * those rectangles against other controls and against the picture for contrast, so shot must be a
 * picture of root in root's coordinates.
 */
#include "PageInspector.h"

#include "tests/support/InkContrast.h"

#include <QAbstractButton>
#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QStyleOptionViewItem>
#include <QTabBar>
#include <QTableView>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolBox>
#include <QToolButton>
#include <QTreeView>
#include <cmath>

namespace crawl {

namespace {

// Contrast of text against what lies behind it: an enabled text must read
// easily; a disabled one may be paler, but must still be read.
constexpr double kEnabledContrast = 2.5;
constexpr double kDisabledContrast = 2.0;
// Below this a squeezed text is hard to read whatever its page's font.
constexpr qreal kSmallestPoints = 8.5;

// A label's text as it reads (rich text without its tags).
QString labelText(const QLabel *label)
{
    // The plain text is needed because measuring or quoting tags would count markup that never
    // appears on screen; the document parse drops the tags and decodes entities.
    const QString text = label->text();
    if (label->textFormat() == Qt::RichText
        || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text))) {
        QTextDocument doc;
        doc.setHtml(text);
        return doc.toPlainText();
    }
    return text;
}

// Uses the same test as labelText, so layoutFaults skips exactly the labels whose measured text
// would otherwise include markup.
bool isRichLabel(const QLabel *label)
{
    return label->textFormat() == Qt::RichText
           || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
}

QString buttonText(const QAbstractButton *button)
{
    // Removes each '&' that is not followed by another '&'. For "&File" the result is "File". For
    // "Save && Load" the first '&' is kept because the lookahead sees a second '&', and that
    // second one is removed, which gives "Save & Load", as the button shows it.
    static const QRegularExpression mnemonic(QStringLiteral("&(?!&)"));
    QString text = button->text();
    text.remove(mnemonic);
    return text;
}

// Shown: visible up to root and not squeezed to nothing.
bool onScreen(const QWidget *w, const QWidget *root)
{
    // Root is exempt from the visibility test because isVisibleTo(root) is about the path below
    // root; a zero size still hides it.
    if (w != root && !w->isVisibleTo(root))
        return false;
    return w->width() > 0 && w->height() > 0;
}

// Inside a compound control (a spin box's edit, a combo box's parts, an item
// view's viewport and headers): judged with the control.
bool insideCompound(const QWidget *w, const QWidget *root)
{
    // The walk stops at root's parent, so root itself is tested too. When root is a spin box,
    // combo box or scroll area, every widget beneath it counts as inside.
    for (const QWidget *p = w->parentWidget(); p && p != root->parentWidget();
         p = p->parentWidget()) {
        if (qobject_cast<const QAbstractSpinBox *>(p) || qobject_cast<const QComboBox *>(p)
            || qobject_cast<const QAbstractScrollArea *>(p))
            return true;
    }
    return false;
}

QList<QWidget *> widgetsUnder(QWidget *root)
{
    // findChildren returns every descendant, not only direct children. Root is put first so it
    // leads the list whatever its state.
    QList<QWidget *> all = root->findChildren<QWidget *>();
    all.prepend(root);
    QList<QWidget *> shown;
    // Child windows (dialogs, menus) are left out because they are separate windows with their own
    // pictures. Root is kept even when it is a window or has no size, since the checks are made on
    // its page.
    for (QWidget *w : qAsConst(all)) {
        if (onScreen(w, root) && !w->isWindow())
            shown << w;
        else if (w == root)
            shown << w;
    }
    return shown;
}

// The part of the widget that its parents leave on screen, in root's
// coordinates.
QRect visibleRect(const QWidget *w, const QWidget *root)
{
    // Root's own rectangle is returned at its origin, because clipping by its parents would use
    // windows that are not in this picture.
    if (w == root)
        return root->rect(); // a dialog's parents are other windows
    QRect rect(w->mapTo(root, QPoint(0, 0)), w->size());
    // Each ancestor up to root clips the rectangle. A child that sticks out of a small frame keeps
    // only the part inside every frame, and that part is then clipped to root.
    for (const QWidget *p = w->parentWidget(); p && p != root; p = p->parentWidget())
        rect &= QRect(p->mapTo(root, QPoint(0, 0)), p->size());
    rect &= root->rect();
    return rect;
}

// Newlines become a visible \n so that each finding stays on one line of the report.
QString quoted(const QString &text)
{
    QString shown = text;
    shown.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    return QLatin1Char('"') + shown + QLatin1Char('"');
}

// ------------------------------------------------------------ contrast

using inkcheck::inkContrast;

// How well the mark of a checked box or radio button stands out from the box
// it sits in: the button's style draws its indicator checked and unchecked
// (with the button's palette and style sheet), and the pixels that differ
// are the mark. The best contrast a mark pixel reaches against the same
// pixel unchecked; 1 when the style draws no mark at all.
double checkMarkContrast(const QAbstractButton *button)
{
    // Radio buttons and check boxes use different style elements for their indicator, so one flag
    // picks the matching pair of subElementRect and drawPrimitive codes.
    const bool radio = qobject_cast<const QRadioButton *>(button) != nullptr;
    QStyleOptionButton option;
    option.initFrom(button);
    const QRect indicator = button->style()->subElementRect(radio ? QStyle::SE_RadioButtonIndicator
                                                                  : QStyle::SE_CheckBoxIndicator,
                                                            &option,
                                                            button);
    // A style that gives no indicator rectangle yields 21, the top of the contrast scale, so such
    // a button passes both thresholds and is never reported.
    if (indicator.isEmpty())
        return 21;
    // The indicator is drawn at the origin of a picture of exactly its size, so pixel (x, y) of
    // the two drawings covers the same spot.
    option.rect = QRect(QPoint(0, 0), indicator.size());
    QImage drawn[2];
    for (int on = 0; on < 2; ++on) {
        drawn[on] = QImage(indicator.size(), QImage::Format_ARGB32_Premultiplied);
        // Both drawings start on the button's window colour, so a pixel differs only where the
        // style's checked and unchecked indicators differ, not where the backgrounds differ.
        drawn[on].fill(button->palette().color(QPalette::Window));
        QPainter painter(&drawn[on]);
        QStyleOptionButton state = option;
        // Clearing both state bits before setting one keeps initFrom's state from leaving On and
        // Off set together.
        state.state &= ~(QStyle::State_On | QStyle::State_Off);
        state.state |= on ? QStyle::State_On : QStyle::State_Off;
        button->style()->drawPrimitive(radio ? QStyle::PE_IndicatorRadioButton
                                             : QStyle::PE_IndicatorCheckBox,
                                       &state,
                                       &painter,
                                       button);
    }
    // Starts at 1, the contrast of a colour with itself. When no pixel differs, the result says
    // the mark does not stand out at all.
    double best = 1;
    for (int y = 0; y < indicator.height(); ++y) {
        for (int x = 0; x < indicator.width(); ++x) {
            // Forcing alpha to full compares colours as opaque, so half-transparent anti-aliased
            // edges are judged by their colour alone.
            const QRgb checked = drawn[1].pixel(x, y) | 0xff000000u;
            const QRgb unchecked = drawn[0].pixel(x, y) | 0xff000000u;
            if (checked != unchecked)
                best = std::max(best, inkcheck::contrast(checked, unchecked));
        }
    }
    return best;
}

// ------------------------------------------------------------ text rectangles

// Where a label draws its text (root's coordinates) and whether it has the
// room: false in `fits` when the text needs more width or height than the
// label's contents give it.
QRect labelTextRect(const QLabel *label, const QWidget *root, bool *fits)
{
    // The margin is taken off every side of contentsRect, because QLabel draws its text inside
    // both the contents margins and its own margin.
    const int m = label->margin();
    const QRect room = label->contentsRect().adjusted(m, m, -m, -m);
    const QFontMetrics fm(label->font());
    const Qt::Alignment align
            = QStyle::visualAlignment(label->layoutDirection(), label->alignment());
    QRect needed;
    if (label->wordWrap()) {
        needed = fm.boundingRect(room, int(align) | Qt::TextWordWrap, label->text());
        // Words longer than the line still stick out.
        *fits = needed.width() <= room.width() && needed.height() <= room.height() + 2;
    } else {
        needed = fm.boundingRect(room, int(align), label->text());
        *fits = needed.width() <= room.width() && needed.height() <= room.height() + 2;
    }
    // A one-line text may use the descent the label leaves below it.
    if (!*fits && needed.width() <= room.width() && !label->wordWrap()
        && label->text().count(QLatin1Char('\n')) == 0 && fm.ascent() <= room.height() + 1)
        *fits = true;
    // The rectangle is the text's measured extent, moved into root's coordinates, so it can be
    // checked against other widgets and the picture. It is not the label's rectangle.
    return needed.translated(label->mapTo(root, QPoint(0, 0)));
}

int frameWidth(const QWidget *w)
{
    // The style's default frame width for this widget; the line edit and push button room
    // calculations take it off each side.
    return w->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, w);
}

// Text and icon of a button against its room; the text's rectangle.
QRect buttonTextRect(const QAbstractButton *b, const QWidget *root, QString *fault)
{
    const QString text = buttonText(b);
    const QFontMetrics fm(b->font());
    // The width the button needs is the text's advance plus the icon and a 4-pixel gap. For
    // example, 60 px of text with a 16 px icon needs 80 px.
    int needed = fm.horizontalAdvance(text);
    if (!b->icon().isNull())
        needed += b->iconSize().width() + 4;
    int room = b->width();
    QRect textRect;
    // Check boxes and radio buttons put their text after the indicator and its spacing. With a 13
    // px indicator and 4 px spacing on a 100 px button, the text has 83 px and starts at x = 17.
    if (qobject_cast<const QCheckBox *>(b) || qobject_cast<const QRadioButton *>(b)) {
        const bool check = qobject_cast<const QCheckBox *>(b) != nullptr;
        const int indicator = b->style()->pixelMetric(
                check ? QStyle::PM_IndicatorWidth : QStyle::PM_ExclusiveIndicatorWidth, nullptr, b);
        const int spacing = b->style()->pixelMetric(check ? QStyle::PM_CheckBoxLabelSpacing
                                                          : QStyle::PM_RadioButtonLabelSpacing,
                                                    nullptr,
                                                    b);
        room -= indicator + spacing;
        // The text is centred vertically from the font height. Its width is the full need, so a
        // cut text's rectangle extends past the button.
        textRect = QRect(indicator + spacing, (b->height() - fm.height()) / 2, needed, fm.height());
    } else {
        // Other buttons lose a frame width on both sides, and their text is centred horizontally,
        // so an overlong text's rectangle starts left of the button.
        room -= 2 * frameWidth(b);
        textRect = QRect(
                (b->width() - needed) / 2, (b->height() - fm.height()) / 2, needed, fm.height());
    }
    // Width is checked first. The height test uses only the ascent, so a button shorter than the
    // full font height but at least as tall as the ascent is still accepted.
    if (needed > room)
        *fault = QStringLiteral("text cut: %1 px of text in %2 px").arg(needed).arg(room);
    else if (fm.ascent() > b->height())
        *fault = QStringLiteral("text cut: %1 px high text in %2 px")
                         .arg(fm.height())
                         .arg(b->height());
    return textRect.translated(b->mapTo(root, QPoint(0, 0)));
}

int lineEditRoom(const QLineEdit *edit)
{
    // Text margins set on the edit count too, since QLineEdit draws its text inside them.
    const QMargins tm = edit->textMargins();
    const int lw = edit->hasFrame() ? frameWidth(edit) : 0;
    // QLineEdit keeps two pixels on either side of its text.
    return edit->contentsRect().width() - 2 * lw - 4 - tm.left() - tm.right();
}

int comboRoom(const QComboBox *combo)
{
    QStyleOptionComboBox opt;
    opt.initFrom(combo);
    opt.editable = combo->isEditable();
    opt.frame = combo->hasFrame();
    opt.currentText = combo->currentText();
    opt.subControls = QStyle::SC_All;
    const QRect field = combo->style()->subControlRect(
            QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, combo);
    // The combo's room comes from the style's own edit-field rectangle, less 2 pixels. It comes
    // from the style so that the arrow and the frame are left out.
    int room = field.width() - 2;
    // The current item's icon and a 4-pixel gap take room from the text.
    if (!combo->itemIcon(combo->currentIndex()).isNull())
        room -= combo->iconSize().width() + 4;
    return room;
}

// Controls that text must not run over.
bool isObstacle(const QWidget *w)
{
    // A label counts only when it shows text; empty labels, such as spacers or picture holders,
    // may lie under other text.
    if (const auto *label = qobject_cast<const QLabel *>(w))
        return !label->text().trimmed().isEmpty();
    return qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QLineEdit *>(w)
           || qobject_cast<const QComboBox *>(w) || qobject_cast<const QAbstractSpinBox *>(w)
           || qobject_cast<const QAbstractItemView *>(w) || qobject_cast<const QSlider *>(w)
           || qobject_cast<const QTextEdit *>(w);
}

bool related(const QWidget *a, const QWidget *b)
{
    // A text lying over its own widget, an ancestor or a descendant is the widget drawing itself,
    // so such pairs are never called an overlap.
    return a == b || a->isAncestorOf(b) || b->isAncestorOf(a);
}

// A picture from a style sheet: the button's own, or a rule for it (by its
// object name) in a parent's or the application's sheet.
bool hasSheetPicture(const QWidget *button)
{
    static const QRegularExpression image(QStringLiteral("image\\s*:"));
    if (button->styleSheet().contains(image))
        return true;
    // The id is built as "#" plus the object name. An unnamed button has no rule a parent can aim
    // at, so only its own sheet counts.
    const QString id = QLatin1Char('#') + button->objectName();
    if (button->objectName().isEmpty())
        return false;
    for (const QWidget *p = button->parentWidget(); p; p = p->parentWidget()) {
        const QString sheet = p->styleSheet();
        const int at = sheet.indexOf(id);
        // Any "image:" after the first mention of the id in a parent's sheet counts as that
        // button's picture.
        if (at >= 0 && sheet.indexOf(image, at) >= 0)
            return true;
    }
    return false;
}

// Items of a tree (page names, device names) that the tree elides because
// their column is narrower than icon and text need; a tree that scrolls
// sideways shows them whole.
void treeItemFaults(const QTreeView *tree, const QWidget *root, QStringList *faults)
{
    // A visible horizontal scroll bar means cut items can be scrolled into view, so no item of
    // that tree is reported.
    if (!tree->model() || tree->horizontalScrollBar()->isVisible())
        return;
    QStyleOptionViewItem option;
    option.initFrom(tree);
    option.font = tree->font();
    option.decorationSize = tree->iconSize().isValid()
                                    ? tree->iconSize()
                                    : QSize(tree->style()->pixelMetric(QStyle::PM_SmallIconSize),
                                            tree->style()->pixelMetric(QStyle::PM_SmallIconSize));
    option.textElideMode = tree->textElideMode();
    // Breadth-first walk from the root index. Only expanded rows add their children, so collapsed
    // branches, which are not on screen, are never measured.
    QList<QModelIndex> pending{QModelIndex()};
    int looked = 0;
    // The count of 2000 covers hidden rows too, because continue still runs the loop's increment.
    // This keeps a huge model from stalling the crawl.
    while (!pending.isEmpty() && looked < 2000) {
        const QModelIndex parent = pending.takeFirst();
        for (int r = 0; r < tree->model()->rowCount(parent) && looked < 2000; ++r, ++looked) {
            const QModelIndex first = tree->model()->index(r, 0, parent);
            // A hidden row is skipped before its expansion is looked at, so the children of a
            // hidden row are never queued.
            if (tree->isRowHidden(r, parent))
                continue;
            if (tree->isExpanded(first))
                pending << first;
            for (int c = 0; c < tree->model()->columnCount(parent); ++c) {
                if (tree->isColumnHidden(c))
                    continue;
                const QModelIndex index = tree->model()->index(r, c, parent);
                const QString text = index.data().toString();
                const QRect cell = tree->visualRect(index);
                if (text.trimmed().isEmpty() || cell.isEmpty())
                    continue;
                option.rect = cell;
                const int needed = tree->itemDelegate(index)->sizeHint(option, index).width();
                // The room ends at the viewport's right edge when the cell goes beyond it. For a
                // cell from 300 to 499 in a 400 px viewport, the room is 399 - 300 + 1 = 100.
                const int room
                        = qMin(cell.right(), tree->viewport()->width() - 1) - cell.left() + 1;
                // One pixel of slack keeps rounding in the delegate's size hint from being
                // reported.
                if (needed > room + 1)
                    *faults << QStringLiteral("%1 %2: item cut: %3 px in %4 px")
                                       .arg(pathOf(tree, root), quoted(text))
                                       .arg(needed)
                                       .arg(room);
            }
        }
    }
}

// A table whose cells are cut in one column while another column has the
// room they lack (a stretched last column eating the width, say): the widths
// are at fault, not the table's size.
void columnContentFaults(const QTableView *table, const QWidget *root, QStringList *faults)
{
    const QHeaderView *header = table->horizontalHeader();
    const QAbstractItemModel *model = table->model();
    // With no visible header or with a horizontal scroll bar, a column's width is not the page's
    // final word, so the table is left alone.
    if (!model || !header->isVisible() || table->horizontalScrollBar()->isVisible())
        return;
    QStyleOptionViewItem option;
    option.initFrom(table);
    option.font = table->font();
    option.decorationSize = table->iconSize().isValid()
                                    ? table->iconSize()
                                    : QSize(table->style()->pixelMetric(QStyle::PM_SmallIconSize),
                                            table->style()->pixelMetric(QStyle::PM_SmallIconSize));
    option.textElideMode = table->textElideMode();
    const int columns = model->columnCount();
    QVector<int> widest(columns, 0);
    QVector<QString> widestText(columns);
    // The first rows tell: a page fills its tables with rows of one kind.
    const int rows = qMin(model->rowCount(), 200);
    for (int r = 0; r < rows; ++r) {
        if (table->isRowHidden(r))
            continue;
        for (int c = 0; c < columns; ++c) {
            if (table->isColumnHidden(c))
                continue;
            const QModelIndex index = model->index(r, c);
            const QString text = index.data().toString();
            if (text.trimmed().isEmpty())
                continue;
            option.rect = table->visualRect(index);
            const int needed = table->itemDelegate(index)->sizeHint(option, index).width();
            // Only top-level rows of the model are measured. The widest need of each column and
            // the text that needs it are kept for the message.
            if (needed > widest[c]) {
                widest[c] = needed;
                widestText[c] = text;
            }
        }
    }
    // A cell paints inside its section less the grid line.
    const int grid = table->showGrid() ? 1 : 0;
    // A column is judged only when its widest need is more than its section width less the grid
    // line.
    for (int c = 0; c < columns; ++c) {
        if (table->isColumnHidden(c) || widest[c] <= header->sectionSize(c) - grid)
            continue;
        // For example, a 100 px section with grid lines gives 99 px. A cell needing 130 px lacks
        // 31 px.
        const int lacking = widest[c] - (header->sectionSize(c) - grid);
        // The column with the most room to spare.
        int other = -1;
        int spare = 0;
        for (int o = 0; o < columns; ++o) {
            if (o == c || table->isColumnHidden(o))
                continue;
            // A column's spare room is its section less the larger of its widest cell and its
            // header's hint. A 300 px column whose widest cell is 80 px and whose hint is 60 px
            // spares 220 px.
            const int room = header->sectionSize(o) - qMax(widest[o], header->sectionSizeHint(o));
            if (room > spare) {
                spare = room;
                other = o;
            }
        }
        // The fault is reported only when one other column could give all the missing pixels: 220
        // spare against 31 lacking in the example above.
        if (other >= 0 && spare >= lacking) {
            const QString title = model->headerData(c, Qt::Horizontal).toString();
            faults->append(QStringLiteral("%1 %2: column %3 cuts its text: %4 px in %5 px while "
                                          "column %6 has %7 px to spare")
                                   .arg(pathOf(table, root), quoted(widestText[c]), quoted(title))
                                   .arg(widest[c])
                                   .arg(header->sectionSize(c))
                                   .arg(quoted(model->headerData(other, Qt::Horizontal).toString()))
                                   .arg(spare));
        }
    }
}

// The texts a widget paints itself (a ruler's labels): its "paintedTexts"
// property, a list of {text, rect} maps in the widget's coordinates.
struct Painted
{
    QString text;
    QRect rect;
};

QList<Painted> paintedTexts(const QWidget *w)
{
    QList<Painted> list;
    // A widget without the property paints no texts of its own, and an empty list is returned.
    const QVariant value = w->property("paintedTexts");
    if (!value.isValid())
        return list;
    const QVariantList items = value.toList();
    for (const QVariant &item : items) {
        // Entries that are not maps, or that have no "text" or "rect", give an empty text or
        // rectangle. Empty texts are skipped by layoutFaults.
        const QVariantMap map = item.toMap();
        list.append({map.value(QStringLiteral("text")).toString(),
                     map.value(QStringLiteral("rect")).toRect()});
    }
    return list;
}

// A text set in a smaller font than the one its parent gives it (a longer
// translation squeezed into a fixed box): more than a point smaller, or below
// the smallest size an operator reads comfortably.
QString shrunkFont(const QWidget *w)
{
    // Only a font set on the widget itself is judged. An inherited font is the page's own and
    // cannot be smaller than its parent's.
    if (!w->testAttribute(Qt::WA_SetFont) || !w->parentWidget())
        return QString();
    const qreal own = w->font().pointSizeF();
    const qreal given = w->parentWidget()->font().pointSizeF();
    if (own <= 0 || given <= 0)
        return QString();
    // For example, 9 pt under 10 pt is reported, because 9 + 1 <= 10. 8 pt under 8.5 pt is
    // reported, because it is below kSmallestPoints. 9.5 pt under 10 pt passes.
    if (own + 1.0 <= given || (own < given && own < kSmallestPoints))
        return QStringLiteral("text shrunk to fit: %1 pt where its page has %2 pt")
                .arg(own)
                .arg(given);
    return QString();
}

} // namespace

// Unnamed widgets are given by class. A nameless QLabel in a dialog named settingsDialog reads
// "settingsDialog/QLabel". A widget outside root gets a path up to its top-level window.
QString pathOf(const QWidget *widget, const QWidget *root)
{
    QStringList parts;
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        parts.prepend(w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                                : w->objectName());
        if (w == root)
            break;
    }
    return parts.join(QLatin1Char('/'));
}

QList<ShownText> shownTexts(QWidget *root)
{
    QList<ShownText> texts;
    // Blank texts are dropped here, so no caller adds an entry for an empty tool tip or title. The
    // data flag marks texts taken from the devices.
    auto add = [&texts,
                root](const QWidget *w, const QString &text, const char *what, bool data = false) {
        if (!text.trimmed().isEmpty())
            texts.append({pathOf(w, root) + QLatin1Char(' ') + QLatin1String(what), text, data});
    };
    // The window's title is filed under root, since root may be a page inside that window.
    add(root, root->window()->windowTitle(), "window title");
    // A menu's entries and those of its submenus, as they read (without the
    // mnemonic marks and the shortcut after a tab).
    if (const auto *menu = qobject_cast<const QMenu *>(root)) {
        static const QRegularExpression mnemonic(QStringLiteral("&(?!&)"));
        QList<const QMenu *> menus{menu};
        // The list of menus grows as submenus are found. The index bound of 100 keeps a menu that
        // contains itself from looping forever.
        for (int i = 0; i < menus.size() && i < 100; ++i) {
            for (const QAction *action : menus[i]->actions()) {
                if (!action->isVisible() || action->isSeparator())
                    continue;
                // Only the part before a tab is kept. "&Open\tCtrl+O" becomes "Open", because the
                // shortcut is not a translated word.
                add(root,
                    action->text().section(QLatin1Char('\t'), 0, 0).remove(mnemonic),
                    "menu entry");
                if (action->menu())
                    menus << action->menu();
            }
        }
    }
    // A widget's tool tip is collected whatever its kind. The else-if chain then adds the one kind
    // of text its class shows.
    for (QWidget *w : widgetsUnder(root)) {
        add(w, w->toolTip(), "tool tip");
        if (const auto *label = qobject_cast<QLabel *>(w)) {
            add(w, labelText(label), "label");
        } else if (const auto *button = qobject_cast<QAbstractButton *>(w)) {
            add(w, buttonText(button), "button");
        } else if (const auto *group = qobject_cast<QGroupBox *>(w)) {
            add(w, group->title(), "group title");
        } else if (const auto *combo = qobject_cast<QComboBox *>(w)) {
            for (int i = 0; i < combo->count(); ++i)
                add(w, combo->itemText(i), "combo item");
        } else if (const auto *tabs = qobject_cast<QTabBar *>(w)) {
            for (int i = 0; i < tabs->count(); ++i) {
                add(w, tabs->tabText(i), "tab");
                add(w, tabs->tabToolTip(i), "tab tool tip");
            }
        } else if (const auto *box = qobject_cast<QToolBox *>(w)) {
            for (int i = 0; i < box->count(); ++i)
                add(w, box->itemText(i), "tool box page");
        } else if (const auto *edit = qobject_cast<QLineEdit *>(w)) {
            add(w, edit->placeholderText(), "place holder");
        } else if (const auto *header = qobject_cast<QHeaderView *>(w)) {
            // A header without a model has no titles to read.
            if (!header->model())
                continue;
            for (int s = 0; s < header->count(); ++s) {
                if (!header->isSectionHidden(s))
                    add(w,
                        header->model()->headerData(s, header->orientation()).toString(),
                        "header");
            }
        } else if (const auto *view = qobject_cast<QAbstractItemView *>(w)) {
            // A table's cells are data: device names and addresses beside the
            // client's words of a state.
            if (const auto *table = qobject_cast<const QTableView *>(view)) {
                const QAbstractItemModel *model = table->model();
                // Only the first 200 visible rows are read, and each cell is marked as data so
                // that it is not taken as an untranslated word.
                for (int r = 0; model && r < model->rowCount() && r < 200; ++r) {
                    if (table->isRowHidden(r))
                        continue;
                    for (int c = 0; c < model->columnCount(); ++c) {
                        if (!table->isColumnHidden(c))
                            add(w, model->index(r, c).data().toString(), "cell", true);
                    }
                }
                // A table's cells are all collected above, so it skips the tree and list walk
                // below.
                continue;
            }
            // Trees and lists carry names.
            if (!qobject_cast<const QTreeView *>(view) && !qobject_cast<const QListView *>(view))
                continue;
            // A list whose grandparent is a combo box is the combo's popup. Its items were already
            // added as combo items.
            if (!view->model() || view->parentWidget() == nullptr
                || qobject_cast<const QComboBox *>(view->parentWidget()->parentWidget()))
                continue;
            QList<QModelIndex> pending{QModelIndex()};
            // The walk stops once 100000 texts have been gathered in all, which bounds the time on
            // very large models.
            while (!pending.isEmpty() && texts.size() < 100000) {
                const QModelIndex parent = pending.takeFirst();
                // Only column 0 is read, up to 500 rows under each parent. Unlike the tree fault
                // check, it descends into collapsed and hidden branches too.
                for (int r = 0; r < view->model()->rowCount(parent) && r < 500; ++r) {
                    const QModelIndex index = view->model()->index(r, 0, parent);
                    add(w, index.data().toString(), "item");
                    if (view->model()->hasChildren(index))
                        pending << index;
                }
            }
        }
    }
    return texts;
}

// Every finding has the form "path \"text\": what". Cut texts are judged first, then texts drawn
// over other controls, then texts too pale in shot.
QStringList layoutFaults(QWidget *root, const QImage &shot)
{
    QStringList faults;
    const QList<QWidget *> widgets = widgetsUnder(root);
    auto fault = [&faults, root](const QWidget *w, const QString &text, const QString &what) {
        faults << QStringLiteral("%1 %2: %3").arg(pathOf(w, root), quoted(text), what);
    };

    // Each entry is a text and the rectangle where it lands. The overlap and contrast checks use
    // this list after all widgets have been measured.
    struct Drawn
    {
        const QWidget *widget;
        QString text;
        QRect rect; // root's coordinates
        // Set only for texts from paintedTexts, so that the contrast check can include them
        // alongside labels.
        bool painted = false;
    };
    QList<Drawn> drawn;

    // Texts a widget paints itself: whole inside the widget and on screen.
    for (QWidget *w : widgets) {
        const QRect shown = visibleRect(w, root);
        for (const Painted &p : paintedTexts(w)) {
            if (p.text.trimmed().isEmpty())
                continue;
            const QRect rect = p.rect.translated(w->mapTo(root, QPoint(0, 0)));
            // A rectangle leaving the widget is reported with its numbers. One inside the widget
            // but clipped by a parent gets a shorter message. Either way the text is recorded
            // clipped to what shows.
            if (!w->rect().contains(p.rect))
                fault(w,
                      p.text,
                      QStringLiteral("painted text cut at the widget's edge: %1,%2 %3x%4 in "
                                     "%5x%6 px")
                              .arg(p.rect.x())
                              .arg(p.rect.y())
                              .arg(p.rect.width())
                              .arg(p.rect.height())
                              .arg(w->width())
                              .arg(w->height()));
            else if (!shown.contains(rect))
                fault(w, p.text, QStringLiteral("painted text cut by a parent's edge"));
            // The painted text is recorded even when it is cut, clipped to its visible part, so
            // the overlap and contrast checks see only what shows.
            drawn.append({w, p.text, rect & shown, true});
        }
    }

    for (QWidget *w : widgets) {
        // Parts of compound controls are judged with their control. A spin box's line edit is the
        // one exception, so that its value is still measured against its width.
        if (insideCompound(w, root) && !qobject_cast<QLineEdit *>(w))
            continue;
        const QRect shown = visibleRect(w, root);
        if (shown.isEmpty())
            continue;
        if (auto *label = qobject_cast<QLabel *>(w)) {
            const QString text = label->text();
            // Rich labels are skipped because their measured text would include tags and their
            // layout is the document's own.
            if (text.trimmed().isEmpty() || isRichLabel(label))
                continue;
            bool fits = true;
            const QRect rect = labelTextRect(label, root, &fits);
            // A label that already ends in an ellipsis was shortened on purpose, so a text too big
            // for it is not reported as cut.
            const bool elided = text.endsWith(QChar(0x2026)) || text.endsWith(QLatin1String("..."));
            if (!fits && !elided)
                fault(w,
                      text,
                      QStringLiteral("text cut: %1x%2 px of text in %3x%4 px")
                              .arg(rect.width())
                              .arg(rect.height())
                              .arg(label->contentsRect().width() - 2 * label->margin())
                              .arg(label->contentsRect().height() - 2 * label->margin()));
            else if (!shown.adjusted(-1, -1, 1, 1)
                              .contains(rect.adjusted(
                                      0, 1, 0, -QFontMetrics(label->font()).descent())))
                fault(w, text, QStringLiteral("text cut by a parent's edge"));
            if (const QString shrunk = shrunkFont(w); !shrunk.isEmpty())
                fault(w, text, shrunk);
            drawn.append({w, text, rect & shown});
        } else if (auto *button = qobject_cast<QAbstractButton *>(w)) {
            const QString text = buttonText(button);
            // A push or tool button showing nothing is reported. Classes inheriting the client's
            // PushButton are exempt, because they paint pictures that icon() and style sheets do
            // not show.
            if (qobject_cast<QPushButton *>(w) || qobject_cast<QToolButton *>(w)) {
                // The client's skin buttons (PushButton) paint their images.
                if (text.trimmed().isEmpty() && button->icon().isNull() && !hasSheetPicture(w)
                    && !w->inherits("PushButton"))
                    fault(w, text, QStringLiteral("a button with neither text nor picture"));
            }
            // The mark of the chosen box or radio button must show.
            if ((qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w))
                && button->isChecked()) {
                // A disabled box is held to the lower contrast of 2.0 instead of 2.5.
                const bool enabled = button->isEnabled();
                const double c = checkMarkContrast(button);
                if (c < (enabled ? kEnabledContrast : kDisabledContrast))
                    fault(w,
                          text,
                          QStringLiteral("checked mark hard to see%1: contrast %2")
                                  .arg(enabled ? QString() : QStringLiteral(" when disabled"))
                                  .arg(c, 0, 'f', 1));
            }
            if (text.trimmed().isEmpty())
                continue;
            // Icon-only tool buttons do not show their text, so it is neither measured nor
            // recorded.
            if (auto *tool = qobject_cast<QToolButton *>(w);
                tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly)
                continue;
            // A cut reported by buttonTextRect is reported alone. The parent-edge test runs only
            // when the button has room, and it allows one pixel of slack.
            QString problem;
            const QRect rect = buttonTextRect(button, root, &problem);
            if (!problem.isEmpty())
                fault(w, text, problem);
            else if (!shown.adjusted(-1, -1, 1, 1).contains(rect))
                fault(w, text, QStringLiteral("text cut by a parent's edge"));
            if (const QString shrunk = shrunkFont(w); !shrunk.isEmpty())
                fault(w, text, shrunk);
            // Button texts go into drawn for the overlap check. The contrast check below skips
            // them and takes only labels and painted texts.
            drawn.append({w, text, rect & shown});
        } else if (auto *group = qobject_cast<QGroupBox *>(w)) {
            if (group->title().trimmed().isEmpty())
                continue;
            QStyleOptionGroupBox opt;
            opt.initFrom(group);
            opt.text = group->title();
            opt.lineWidth = 1;
            opt.textAlignment = group->alignment();
            // The checkbox sub-control is asked for only on checkable boxes, since the style
            // places the label after it.
            opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
            if (group->isCheckable())
                opt.subControls |= QStyle::SC_GroupBoxCheckBox;
            opt.features = group->isFlat() ? QStyleOptionFrame::Flat : QStyleOptionFrame::None;
            const QRect label = group->style()->subControlRect(
                    QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, group);
            const int needed = QFontMetrics(group->font()).horizontalAdvance(group->title());
            // The title is cut when its label rectangle is more than 2 px narrower than the text,
            // or when it reaches more than a pixel beyond the group box.
            if (label.width() + 2 < needed || !group->rect().adjusted(-1, -1, 1, 1).contains(label))
                fault(w, group->title(), QStringLiteral("title cut"));
        } else if (auto *edit = qobject_cast<QLineEdit *>(w)) {
            // displayText is measured because password edits show mask characters rather than the
            // value.
            const QString text = edit->displayText();
            if (text.isEmpty())
                continue;
            const int needed = QFontMetrics(edit->font()).horizontalAdvance(text);
            const int room = lineEditRoom(edit);
            // No slack is allowed. For a 100 px wide contents rectangle with a 2 px frame and no
            // text margins, the room is 100 - 4 - 4 = 92 px, and a 93 px value is reported.
            if (needed > room)
                fault(w, text, QStringLiteral("value cut: %1 px in %2 px").arg(needed).arg(room));
        } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
            // An editable combo box is judged through its line edit, which the compound exception
            // above lets through.
            if (combo->isEditable())
                continue; // its edit is judged as one
            const QFontMetrics fm(combo->font());
            const int room = comboRoom(combo);
            const QString text = combo->currentText();
            // Only the current choice is measured, because only the current choice shows on the
            // page.
            if (fm.horizontalAdvance(text) > room)
                fault(w,
                      text,
                      QStringLiteral("choice cut: %1 px in %2 px")
                              .arg(fm.horizontalAdvance(text))
                              .arg(room));
        } else if (auto *view = qobject_cast<QAbstractItemView *>(w)) {
            // Trees have their items measured and tables their columns, and both then go through
            // the header checks below.
            if (auto *tree = qobject_cast<QTreeView *>(view))
                treeItemFaults(tree, root, &faults);
            if (auto *grid = qobject_cast<QTableView *>(view))
                columnContentFaults(grid, root, &faults);
            // Every item view is a scroll area, so its viewport gives the width that the columns
            // share.
            auto *table = qobject_cast<QAbstractScrollArea *>(view);
            QHeaderView *header = nullptr;
            if (auto *tree = qobject_cast<QTreeView *>(view))
                header = tree->header();
            else if (auto *grid = qobject_cast<QTableView *>(view))
                header = grid->horizontalHeader();
            else
                header = view->findChild<QHeaderView *>(QString(), Qt::FindDirectChildrenOnly);
            // Lists without a header, and views with a hidden or vertical header, have no columns
            // to judge.
            if (!header || !header->isVisible() || header->orientation() != Qt::Horizontal
                || !header->model())
                continue;
            int total = 0;
            for (int s = 0; s < header->count(); ++s) {
                if (header->isSectionHidden(s))
                    continue;
                total += header->sectionSize(s);
                const QString title = header->model()->headerData(s, Qt::Horizontal).toString();
                // A section narrower than its header's size hint cuts the title. Empty titles are
                // not reported.
                if (!title.isEmpty() && header->sectionSize(s) < header->sectionSizeHint(s))
                    fault(header,
                          title,
                          QStringLiteral("column title cut: %1 px for %2 px")
                                  .arg(header->sectionSize(s))
                                  .arg(header->sectionSizeHint(s)));
            }
            // The columns may be up to one pixel wider than the viewport. Any more without a
            // horizontal scroll bar puts the last columns out of reach.
            const int room = table->viewport()->width();
            if (total > room + 1 && !table->horizontalScrollBar()->isVisible())
                fault(w,
                      QString(),
                      QStringLiteral("columns cut: %1 px of columns in %2 px")
                              .arg(total)
                              .arg(room));
        }
    }

    // Text drawn over another control.
    QList<const QWidget *> obstacles;
    // Root is never an obstacle, since every text lies over it, and parts of compound controls
    // count through their control.
    for (QWidget *w : widgets) {
        if (isObstacle(w) && !insideCompound(w, root) && w != root)
            obstacles << w;
    }
    for (const Drawn &d : qAsConst(drawn)) {
        for (const QWidget *o : qAsConst(obstacles)) {
            // visibleRect clips the obstacle, so a control hidden by its parents blocks no text.
            if (related(d.widget, o))
                continue;
            const QRect other = visibleRect(o, root);
            const QRect overlap = d.rect & other;
            // A pixel or two of anti-aliasing margin is not an overlap.
            if (overlap.width() > 2 && overlap.height() > 2)
                fault(d.widget, d.text, QStringLiteral("drawn over %1").arg(pathOf(o, root)));
        }
    }

    // Text too pale for its background.
    for (const Drawn &d : qAsConst(drawn)) {
        // Only labels and painted texts have their ink measured. Buttons, edits and combo boxes
        // draw their own backgrounds.
        if (!qobject_cast<const QLabel *>(d.widget) && !d.painted)
            continue;
        const bool enabled = d.widget->isEnabled();
        // The rectangle has been clipped to what shows, in root's coordinates, so it indexes the
        // picture of root directly.
        const double c = inkContrast(shot, d.rect);
        if (c < (enabled ? kEnabledContrast : kDisabledContrast))
            fault(d.widget,
                  d.text,
                  QStringLiteral("hard to read%1: contrast %2")
                          .arg(enabled ? QString() : QStringLiteral(" when disabled"))
                          .arg(c, 0, 'f', 1));
    }
    // Identical messages are kept once.
    faults.removeDuplicates();
    return faults;
}

} // namespace crawl
