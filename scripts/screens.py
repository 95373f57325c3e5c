#!/usr/bin/python3
"""Walks the running program through the states a user meets and saves the
screen (the X root window, as the X server composes it) for each.

Usage: screens.py OUTPUT_DIR DATA_DIR [PROGRAM_DIR]
The program runs on $DISPLAY; DATA_DIR is an empty Linux folder for the
folders it synchronizes and backs up (seen by Wine as Z:<DATA_DIR>);
PROGRAM_DIR is the folder it runs from, with its settings.dat.

Every step waits on a condition (a window appears or goes, the screen stops
changing), never on a fixed delay alone. Places inside the main window are
given relative to its client area, as the program lays them out in the
build's own Wine prefix (its fonts) at the client size of a plain window
(PLAIN_CLIENT); each place says how it moves with the client area's measured
size (anchored left or top, at the middle, right or bottom), so that the
smaller window inside Wine's virtual desktop (--desktop) is reached too.
"""
import os
import sqlite3
import subprocess
import sys
import time

from PIL import Image
import Xlib.Xatom
from Xlib import X, display

TITLE = 'Quillmere Portable'
out_dir, data_dir = sys.argv[1], sys.argv[2]
program_dir = sys.argv[3] if len(sys.argv) > 3 else None
dpy = display.Display()
root = dpy.screen().root
count = 0


def log(text):
    print('screens: ' + text, flush=True)


def grab():
    g = root.get_geometry()
    raw = root.get_image(0, 0, g.width, g.height, X.ZPixmap, 0xffffffff)
    return Image.frombytes('RGB', (g.width, g.height), raw.data, 'raw', 'BGRX')


def wait_until(condition, what, timeout=30.0):
    end = time.time() + timeout
    while time.time() < end:
        value = condition()
        if value:
            return value
        time.sleep(0.05)
    raise SystemExit('screens: timed out waiting for ' + what)


def steady():
    """Waits until the screen shows the same picture for half a second."""
    last, since = None, time.time()
    end = time.time() + 20
    while time.time() < end:
        now = grab().tobytes()
        if now != last:
            last, since = now, time.time()
        elif time.time() - since >= 0.5:
            return
        time.sleep(0.1)
    log('the screen kept changing; taken as it is')


def grab_now(name):
    """Saves the screen as it is now, numbered in the walk's order."""
    global count
    count += 1
    path = os.path.join(out_dir, '%02d-%s.png' % (count, name))
    grab().save(path)
    log(path)


def shot(name):
    steady()
    grab_now(name)


# The border and caption of the frames Wine draws inside its virtual desktop
# (its default metrics): from a window's corner to its client area.
FRAME = (4, 22)


def windows():
    """The mapped top-level windows: (window, name, x, y, width, height), x
    and y on the screen. Inside Wine's virtual desktop the program's windows
    are children of the desktop's window."""
    found = []

    def visit(parent, ox, oy, depth):
        for w in parent.query_tree().children:
            try:
                if w.get_attributes().map_state != X.IsViewable:
                    continue
                g = w.get_geometry()
                name = w.get_wm_name() or ''
            except Exception:
                continue
            if depth == 0 and name.endswith('Wine desktop'):
                visit(w, ox + g.x, oy + g.y, 1)
            elif g.width > 1 and g.height > 1:
                # Inside the desktop Wine draws frames: a named window's
                # place is given as that of its client area.
                dx, dy = FRAME if depth == 1 and name else (0, 0)
                found.append((w, name, ox + g.x + dx, oy + g.y + dy, g.width - dx, g.height - dy))
    visit(root, 0, 0, 0)
    return found


def window_named(text):
    return wait_until(lambda: next((w for w in windows() if text in w[1]), None), 'a window "%s"' % text)


def window_gone(text):
    wait_until(lambda: not any(text in w[1] for w in windows()), 'the window "%s" to close' % text)


def unnamed_popups():
    """Menus and drop-downs (a menu of one item is some 25 pixels high;
    tooltips are lower)."""
    return [w for w in windows() if w[1] == '' and w[4] > 40 and w[5] > 22]


def xdo(*args):
    subprocess.run(['xdotool'] + [str(a) for a in args], check=True)


main = window_named(TITLE)
MX, MY, MW, MH = main[2], main[3], main[4], main[5]
# Inside Wine's virtual desktop the main window is a child of the desktop's
# window; without it, a top-level X window on a screen with no window manager.
IN_DESKTOP = main[0].query_tree().parent != root
# The client size the places below were measured at (a plain window).
PLAIN_CLIENT = (952, 673)


def place(x, y, ax=0.0, ay=0.0):
    """A place in the main window measured at PLAIN_CLIENT, moved with the
    measured client size: ax, ay are how much of the difference in width and
    height it moves by (0 anchored left or top, 0.5 at the middle, 1 right or
    bottom)."""
    return (x + round(ax * (MW - PLAIN_CLIENT[0])), y + round(ay * (MH - PLAIN_CLIENT[1])))


def click(x, y, button=1, base=None):
    bx, by = (MX, MY) if base is None else (base[2], base[3])
    xdo('mousemove', bx + x, by + y, 'click', button)


def park(win=None):
    """Rests the pointer on a window's bottom-left corner, where it lights
    nothing up; without a window manager the keyboard goes to the window
    under the pointer."""
    w = main if win is None else win
    xdo('mousemove', w[2] + 3, w[3] + w[5] - 3)


def type_text(text):
    xdo('type', '--delay', 20, text)


def key(*names):
    xdo('key', *names)


def popup_opens(action):
    before = len(unnamed_popups())
    action()
    wait_until(lambda: len(unnamed_popups()) > before, 'a menu to open')


def close_popups():
    key('Escape')
    wait_until(lambda: not unnamed_popups(), 'the menus to close')


def dialog(name, action, title, pages=None, cancel=None):
    action()
    dlg = window_named(title)
    park(dlg)
    shot(name)
    for i, page in enumerate(pages or []):
        if i == 0:
            continue
        click(40, 18 + 20 * i, base=dlg)
        park(dlg)
        shot('%s-%s' % (name, page))
    if cancel is None:
        key('Escape')
    else:  # its Cancel button, from the bottom-right corner
        xdo('mousemove', dlg[2] + dlg[4] - cancel[0], dlg[3] + dlg[5] - cancel[1], 'click', 1)
    window_gone(title)


def z_path(path):
    return 'Z:' + path.replace('/', '\\')


def enter_folder(place, path):
    """Types a folder into a path bar's field and commits it with Return (the
    bar checks it then)."""
    enter_location(place, z_path(path))


def enter_location(place, text):
    """Types a location into a path bar's field and commits it with Return.
    The field takes the click and the focus in the program's own time, which
    X does not tell: short pauses. A field that shows as before the click
    has not opened for editing: said, and clicked once more."""
    field = (place[0] - 40, place[1] - 8, 120, 16)
    shown = region(*field)
    click(*place)
    time.sleep(0.6)
    if region(*field) == shown:
        log('the path bar at %s did not open for editing on a click; clicked again' % (place,))
        click(*place)
        time.sleep(0.6)
    key('ctrl+a')
    type_text(text)
    key('Return')
    time.sleep(0.4)


def region(x, y, w, h):
    """A picture of a place in the main window."""
    return grab().crop((MX + x, MY + y, MX + x + w, MY + y + h)).tobytes()


def attempt(what, action):
    """A step that may not reach its state: said, and the walk goes on."""
    try:
        action()
    except SystemExit as failure:
        log('%s: %s' % (what, failure))
        grab_now('failed-' + what.replace(' ', '-'))
        park()
        key('Escape')


# Places in the main window.
MENU_ITEMS = {'file': (18, 12), 'edit': (54, 12), 'help': (92, 12)}
CHANGE_LANGUAGE_ITEM = (120, 34)  # in the open Edit menu
TOOLBAR = {'synchronize': (62, 36), 'backup': (160, 36), 'schedule': (270, 36), 'options': (360, 36),
           'about': (555, 36)}
# The path bar of each kind of tab: left and right folder, Process, and the
# run button (Sync or Back up; Stop while a run goes).
# The path bars share the width left beside the fixed buttons, which sit at
# the right end.
PATH_BAR = {'sync': {'left': place(200, 92), 'right': place(500, 92, 0.5), 'settings': place(755, 95, 1),
                     'process': place(800, 95, 1), 'run': place(870, 95, 1),
                     # the folder buttons and the recent-path arrows
                     'left-folder': place(418, 95, 0.5), 'right-folder': place(716, 95, 1),
                     'left-recent': place(382, 94, 0.5), 'right-recent': place(681, 94, 1)},
            'backup': {'left': place(290, 90), 'right': place(596, 90, 0.5), 'process': place(831, 93, 1),
                       'run': place(901, 93, 1)}}
VIEW_BUTTON = place(917, 137, 1)  # the sync tab's view filter, at its right edge
PROGRESS_ROW = place(142, 546, 0, 1) + (600, 20)  # where the progress bar shows, above the log
TREE = {'all': (30, 80), 'label': (70, 104), 'pane': (70, 230)}
TABS = {'backup': (200, 65), 'sync': (330, 65)}
left, right = os.path.join(data_dir, 'left'), os.path.join(data_dir, 'right')


def first_start():
    park()
    shot('first-start')


def menus():
    for name, place in MENU_ITEMS.items():
        popup_opens(lambda: click(*place))
        shot('menu-' + name)
        close_popups()


def dialogs():
    dialog('new-sync-task', lambda: click(*TOOLBAR['synchronize']), 'New Task')
    dialog('new-backup-task', lambda: click(*TOOLBAR['backup']), 'New Task')
    dialog('schedule', lambda: click(*TOOLBAR['schedule']), 'Schedule')
    dialog('options', lambda: click(*TOOLBAR['options']), 'Options')
    dialog('about', lambda: click(*TOOLBAR['about']), 'About')
    popup_opens(lambda: click(*MENU_ITEMS['edit']))
    dialog('language', lambda: click(*CHANGE_LANGUAGE_ITEM), 'Change Language')
    dialog('task-settings', lambda: click(*PATH_BAR['sync']['settings']), 'Settings',
           ['general', 'rules', 'exceptions', 'times', 'advanced', 'commands', 'logging'],
           cancel=(52, 20))


def process_and_run(kind, first, second, written):
    """A tab of the kind given its two folders: Process, then its run
    button until the run has written what it should."""
    bar = PATH_BAR[kind]
    enter_folder(bar['left'], first)
    enter_folder(bar['right'], second)
    click(*bar['process'])
    park()
    shot(kind + '-after-process')
    click(*bar['run'])
    park()
    wait_until(written, 'the %s run to write' % kind)
    shot(kind + '-after-run')


def sync():
    """A two-way sync with differences: after Process, after Sync."""
    for folder in (left, right):
        os.makedirs(os.path.join(folder, 'docs'), exist_ok=True)
    for i in range(6):
        with open(os.path.join(left, 'docs', 'report-%d.txt' % i), 'w') as f:
            f.write('left %d\n' % i * (i + 1))
    with open(os.path.join(right, 'notes.txt'), 'w') as f:
        f.write('right only\n')
    with open(os.path.join(right, 'docs', 'report-0.txt'), 'w') as f:
        f.write('changed on the right\n')
    process_and_run('sync', left, right, lambda: os.path.exists(os.path.join(left, 'notes.txt')))


def progress():
    """A long copy, taken while its progress shows; then stopped."""
    bar = PATH_BAR['sync']
    size = 8 << 30
    with open(os.path.join(left, 'large.bin'), 'wb') as f:
        f.truncate(size)
    click(*bar['process'])
    park()
    steady()
    known = set(os.listdir(right))
    quiet = region(*PROGRESS_ROW)
    click(*bar['run'])
    park()
    wait_until(lambda: region(*PROGRESS_ROW) != quiet, 'the progress to show')

    def copied():  # the copy goes to a temporary name first
        return sum(os.path.getsize(os.path.join(right, n)) for n in set(os.listdir(right)) - known)
    # Some chunks copied: the byte counters have been shown.
    wait_until(lambda: copied() > 64 << 20, 'the large copy to go on')
    grab_now('sync-progress')  # the screen keeps changing
    click(*bar['run'])  # Stop
    park()
    wait_until(lambda: not (set(os.listdir(right)) - known), 'the stopped copy to be cleared', 60)
    os.remove(os.path.join(left, 'large.bin'))
    steady()


def message_box(name):
    """The message box an action has opened (a named window other than the
    main window; it may carry the program's title), taken, and closed with
    Return."""
    box = wait_until(lambda: next((w for w in windows() if w[0].id != main[0].id and w[1] != ''
                                   and 'Tray' not in w[1]), None), 'a message box', 15)
    park(box)
    shot(name)
    key('Return')
    wait_until(lambda: not any(w[0].id == box[0].id for w in windows()), 'the message box to close')


def error_message():
    """Process with no folders chosen yet: refused with a message."""
    click(*PATH_BAR['sync']['process'])
    message_box('error-message')


def backup():
    """The backup tab, before and after a run."""
    source, target = os.path.join(data_dir, 'source'), os.path.join(data_dir, 'backup')
    os.makedirs(os.path.join(source, 'photos'), exist_ok=True)
    os.makedirs(target, exist_ok=True)
    for i in range(4):
        with open(os.path.join(source, 'photos', 'img-%d.jpg' % i), 'wb') as f:
            f.write(os.urandom(2000 * (i + 1)))
    click(*TABS['backup'])
    park()
    shot('backup-tab')
    # The backup goes into a folder of its own below the destination.
    process_and_run('backup', source, target,
                    lambda: any('img-3.jpg' in files for _, _, files in os.walk(target)))


def tree_menus():
    """The task tree's context menus (a label's menu selects the label, which
    shows only its tasks: All is selected again at the end)."""
    for name, place in TREE.items():
        popup_opens(lambda: click(place[0], place[1], 3))
        shot('tree-menu-' + name)
        close_popups()
    click(*TREE['all'])


def sync_folders(name, fill):
    """A left and a right folder of their own for a sync state, filled by
    fill(left, right), entered in the sync tab's path bars."""
    first, second = os.path.join(data_dir, name, 'left'), os.path.join(data_dir, name, 'right')
    os.makedirs(first)
    os.makedirs(second)
    fill(first, second)
    bar = PATH_BAR['sync']
    click(*TABS['sync'])
    enter_folder(bar['left'], first)
    enter_folder(bar['right'], second)
    return first, second


def sync_errors():
    """A sync some of whose copies fail (files on the left that cannot be
    read: links to a process's memory, which reading refuses, whoever
    reads): after the run the banner says so above what the compare that
    follows finds."""
    def fill(first, second):
        with open(os.path.join(first, 'fine.txt'), 'w') as f:
            f.write('copied\n')
        for i in range(3):
            os.symlink('/proc/self/mem', os.path.join(first, 'unreadable-%d.bin' % i))
    first, second = sync_folders('errors', fill)
    bar = PATH_BAR['sync']
    click(*bar['process'])
    park()
    steady()
    click(*bar['run'])
    park()
    wait_until(lambda: os.path.exists(os.path.join(second, 'fine.txt')), 'the run with errors to copy what it can')
    shot('sync-with-errors')


def long_path():
    """A file under a path longer than the program handles: never copied,
    so the banner's differences and its folders' rows count it."""
    def fill(first, second):
        deep = first
        for i in range(6):
            deep = os.path.join(deep, ('long folder name %d ' % i).ljust(58, 'x'))
        os.makedirs(deep)
        with open(os.path.join(deep, 'too deep.txt'), 'w') as f:
            f.write('never copied\n')
        os.makedirs(os.path.join(second, os.path.relpath(deep, first)), exist_ok=True)
    sync_folders('long', fill)
    click(*PATH_BAR['sync']['process'])
    park()
    shot('long-path')


# In the task settings dialog, from its client area's corner: its pages'
# tree, the Exceptions page's pattern field and Add button, and OK.
SETTINGS_PAGE = lambda i: (40, 18 + 20 * i)
EXCEPTIONS_PAGE = 2
EXCEPTION_PATTERN = (284, 300)
EXCEPTION_ADD = (621, 300)
SETTINGS_OK = (134, 20)  # from the bottom-right corner, as Cancel


def exceptions():
    """A two-way sync whose exception (*.tmp, a wildcard) leaves out files
    on both sides: the banner's differences, the folders' rows and View >
    Differences agree, after Process and after Sync."""
    def fill(first, second):
        for folder in (first, second):
            os.makedirs(os.path.join(folder, 'sub'))
            with open(os.path.join(folder, 'sub', 'same.txt'), 'w') as f:
                f.write('same\n')
        with open(os.path.join(first, 'report.txt'), 'w') as f:
            f.write('left only\n')
        for name in (os.path.join(first, 'draft.tmp'), os.path.join(first, 'sub', 'cache.tmp'),
                     os.path.join(second, 'sub', 'old.tmp')):
            with open(name, 'w') as f:
                f.write('left out\n')
        for folder in (first, second):  # the same file on both sides
            os.utime(os.path.join(folder, 'sub', 'same.txt'), (1767225600, 1767225600))
    first, second = sync_folders('exceptions', fill)
    bar = PATH_BAR['sync']
    click(*bar['settings'])
    dlg = window_named('Settings')
    click(*SETTINGS_PAGE(EXCEPTIONS_PAGE), base=dlg)
    park(dlg)
    click(*EXCEPTION_PATTERN, base=dlg)
    time.sleep(0.3)
    type_text('*.tmp')  # a wildcard
    click(*EXCEPTION_ADD, base=dlg)
    park(dlg)
    shot('exceptions-page')
    xdo('mousemove', dlg[2] + dlg[4] - SETTINGS_OK[0], dlg[3] + dlg[5] - SETTINGS_OK[1], 'click', 1)
    window_gone('Settings')
    click(*bar['process'])
    park()
    shot('exceptions-after-process')
    popup_opens(lambda: click(*VIEW_BUTTON))
    for name in ('Down', 'Down', 'Return'):  # All, then Differences; one at a time
        key(name)
        time.sleep(0.15)
    wait_until(lambda: not unnamed_popups(), 'the view menu to close')
    park()
    shot('exceptions-differences')
    click(*bar['run'])
    park()
    wait_until(lambda: os.path.exists(os.path.join(second, 'report.txt')), 'the sync to copy report.txt')
    shot('exceptions-after-sync')
    popup_opens(lambda: click(*VIEW_BUTTON))
    for name in ('Down', 'Return'):  # back to All
        key(name)
        time.sleep(0.15)
    wait_until(lambda: not unnamed_popups(), 'the view menu to close')


def gone_folder():
    """The right folder renamed after a compare (as a removed drive or an
    offline share goes): Process is refused, the old results go and Sync
    has nothing to run; compared again and renamed again, Sync stops before
    it does anything. The folder is never made again."""
    def fill(first, second):
        with open(os.path.join(first, 'new.txt'), 'w') as f:
            f.write('left only\n')
        with open(os.path.join(second, 'right.txt'), 'w') as f:
            f.write('right only\n')
    first, second = sync_folders('gone', fill)
    bar = PATH_BAR['sync']
    click(*bar['process'])
    park()
    shot('gone-compared')
    os.rename(second, second + '-moved')
    click(*bar['process'])
    message_box('gone-process-refused')
    park()
    shot('gone-after-process')
    click(*bar['run'])  # greyed: nothing to run
    time.sleep(1)
    if os.path.exists(second):
        log('Sync after the failed Process made the right folder again')
    os.rename(second + '-moved', second)
    click(*bar['process'])
    park()
    steady()
    os.rename(second, second + '-moved')
    click(*bar['run'])
    park()
    shot('gone-sync-stopped')
    if os.path.exists(second) or os.path.exists(os.path.join(first, 'right.txt')):
        log('Sync with the right folder gone changed something')
    os.rename(second + '-moved', second)


# The rows of the results tree below its root row, as laid out at
# PLAIN_CLIENT: the first one's name, and the button that opens a folder.
RESULT_ROW = lambda i: place(190, 200 + 26 * i)
RESULT_ROW_OPENER = lambda i: place(149, 200 + 26 * i)


def results_menu(row, ups, name):
    """The results menu of a row (a right click), and the entry that many
    places up from its end chosen with the keys (1 Exclude All, 2 Exclude,
    3 Use Current Settings)."""
    popup_opens(lambda: click(*RESULT_ROW(row), button=3))
    shot(name + '-menu')
    for _ in range(ups):
        key('Up')
        time.sleep(0.15)
    key('Return')
    wait_until(lambda: not unnamed_popups(), 'the results menu to close')
    park()
    shot(name)


def view_menu(name, keys=()):
    """The View button's menu, taken; then the keys given, or Escape."""
    popup_opens(lambda: click(*VIEW_BUTTON))
    shot(name)
    if not keys:
        close_popups()
        return
    for name in keys:
        key(name)
        time.sleep(0.15)
    wait_until(lambda: not unnamed_popups(), 'the view menu to close')


def counts():
    """Views and exclusions on a right-only file in a folder of both sides,
    two folders named build, and a folder on the left only: the banner, the
    folders' rows and the View menu's counts after each, and what Sync then
    does."""
    def fill(first, second):
        for folder in ('pics', 'a/build', 'b/build'):
            os.makedirs(os.path.join(first, folder))
        os.makedirs(os.path.join(second, 'pics'))
        os.makedirs(os.path.join(second, 'b', 'build'))
        for side, relative, text in ((first, 'pics/p1.jpg', 'p1'), (second, 'pics/p1.jpg', 'p1'),
                                     (second, 'pics/p2.jpg', 'p2'), (first, 'top.txt', 'top'),
                                     (first, 'a/build/x.o', 'x'), (first, 'a/keep.txt', 'keep'),
                                     (second, 'b/build/y.o', 'older'), (first, 'b/build/y.o', 'newer')):
            with open(os.path.join(side, relative), 'w') as f:
                f.write(text + '\n')
        for side in (first, second):
            os.utime(os.path.join(side, 'pics', 'p1.jpg'), (1767225600, 1767225600))
        os.utime(os.path.join(second, 'b', 'build', 'y.o'), (1577836800, 1577836800))
    first, second = sync_folders('counts', fill)
    bar = PATH_BAR['sync']
    click(*bar['process'])
    park()
    shot('counts-after-process')
    view_menu('counts-view-menu')
    view_menu('counts-view-menu-differences', ('Down', 'Down', 'Return'))  # All, then Differences
    park()
    shot('counts-differences')
    view_menu('counts-view-menu-all', ('Down', 'Return'))  # back to All
    park()
    # The rows: a, b, pics, top.txt; a opened: a, build, keep.txt, b, pics ...
    click(*RESULT_ROW_OPENER(0))
    results_menu(1, 1, 'counts-exclude-all-build')
    click(*RESULT_ROW_OPENER(4))  # pics: p1.jpg, then p2.jpg
    results_menu(6, 2, 'counts-exclude-p2')
    results_menu(1, 3, 'counts-build-back-to-settings')
    view_menu('counts-view-menu-at-the-end')
    click(*bar['run'])
    park()
    wait_until(lambda: os.path.exists(os.path.join(second, 'top.txt')), 'the sync to copy top.txt')
    shot('counts-after-sync')
    if os.path.exists(os.path.join(first, 'pics', 'p2.jpg')):
        log('Sync copied the excluded p2.jpg')


def alike_paths():
    """Two long folders alike but for their last part: the path bars and the
    Schedule list shorten them in the middle, so that both ends show."""
    base = os.path.join(data_dir, 'Work', 'Projects', 'Reports', 'Quarterly', '2026')
    sync_folders(os.path.relpath(base, data_dir), lambda first, second: None)
    park()
    shot('alike-paths')
    dialog('alike-paths-schedule', lambda: click(*TOOLBAR['schedule']), 'Schedule')


LONG_LAST = 'consolidated_statement_draft_version_'
SCHEDULE_SOURCE_DIVIDER = (291, 21)  # in the Schedule dialog: the Source column's right edge
FTP_PORT = 2121


def long_last_folders():
    """Two folders alike but for the end of a long last folder: the path
    bars and the results' root row show both ends; the Modified column at
    the default width shows dates where the days differ and times where only
    those do; the Schedule list shows both ends, and again with its Source
    column made wider (drawn whole, without fragments of the old texts)."""
    base = os.path.join(data_dir, 'long-last', 'Reports')
    first, second = os.path.join(base, LONG_LAST + 'A'), os.path.join(base, LONG_LAST + 'B')
    for folder in (first, second):
        os.makedirs(folder)
    day = 1781136000  # 2026-06-11 00:00 UTC
    for name, left_time, right_time in (('other-days.txt', day, day + 86400),
                                        ('same-day.txt', day + 3600, day + 7200)):
        for folder, when in ((first, left_time), (second, right_time)):
            with open(os.path.join(folder, name), 'w') as f:
                f.write(folder[-1] + '\n')
            os.utime(os.path.join(folder, name), (when, when))
    bar = PATH_BAR['sync']
    click(*TABS['sync'])
    enter_folder(bar['left'], first)
    enter_folder(bar['right'], second)
    click(*bar['process'])
    park()
    shot('long-last-folders')
    click(*TOOLBAR['schedule'])
    dlg = window_named('Schedule')
    park(dlg)
    shot('long-last-folders-schedule')
    log('the Schedule dialog at %d,%d' % (dlg[2], dlg[3]))
    drag((dlg[2] + SCHEDULE_SOURCE_DIVIDER[0], dlg[3] + SCHEDULE_SOURCE_DIVIDER[1]), 150, 0)
    park(dlg)
    shot('long-last-folders-schedule-widened')
    key('Escape')
    window_gone('Schedule')


def server_folder():
    """A folder on an FTP server (a loopback pyftpdlib): the results' root
    row keeps the server folder's end; a wrong password is logged with its
    words apart ("530 cancelled")."""
    root = os.path.join(data_dir, 'ftp-root')
    for last in ('A', 'B'):
        folder = os.path.join(root, 'reports', LONG_LAST + last)
        os.makedirs(folder)
        with open(os.path.join(folder, 'other-days.txt'), 'w') as f:
            f.write('on the server\n')
    peers = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'tests', 'support', 'peers')
    server = subprocess.Popen(['/usr/bin/python3', os.path.join(peers, 'ftp_server.py'), str(FTP_PORT), root,
                               'secret', 'full'], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        bar = PATH_BAR['sync']
        click(*TABS['sync'])
        address = 'ftp://qlmtest:%s@127.0.0.1:%d/reports/' + LONG_LAST + '%s'
        # The right folder on the server; then a left one with a wrong
        # password (a side's connection keeps the password it was made with).
        for side, password, name in (('right', 'secret', 'server-folder'),
                                     ('left', 'wrong', 'server-password-refused')):
            enter_location(bar[side], address % (password, FTP_PORT, 'B' if side == 'right' else 'A'))
            click(*bar['process'])
            park()
            shot(name)
    finally:
        server.terminate()
        server.wait()


LOG_PANE_CAPTION = (247, 247, 247)  # the colour of the Log View pane's caption band


def drag(start, dx, dy, step=0.1, settle=0.0, hold=0.1):
    """Presses the left button at a screen point (settle seconds after the
    pointer came) and moves it by dx, dy in six steps, as a hand moves,
    before letting go hold seconds after the last."""
    xdo('mousemove', *start)
    time.sleep(settle)
    xdo('mousedown', 1)
    for i in range(1, 7):
        time.sleep(step)
        xdo('mousemove', start[0] + dx * i // 6, start[1] + dy * i // 6)
    time.sleep(hold)
    xdo('mouseup', 1)


def log_pane_taller():
    """The Log View pane dragged taller by its top edge: its last line stays
    at its bottom and the lines above it come into sight; then back."""
    click(*TABS['sync'])
    park()
    # The pane's top edge, which sizes it: the first row of its caption
    # band below the middle of the window (a press further down in the
    # band would take the pane away to float).
    screen = grab()
    x = MX + MW // 2
    y = next(y for y in range(MY + MH // 2, MY + MH) if screen.getpixel((x, y)) == LOG_PANE_CAPTION)
    top = (x, y)
    drag(top, 0, -220)
    park()
    shot('log-pane-taller')
    drag((top[0], top[1] - 220), 0, 220)
    park()
    steady()


SETTINGS_TASK_NAME = (410, 60)  # in the task settings dialog: the General page's task name


def long_task_name():
    """A task named longer than the Tasks pane is wide: its name ends in an
    ellipsis inside the pane."""
    click(*TABS['sync'])
    click(*PATH_BAR['sync']['settings'])
    dlg = window_named('Settings')
    click(*SETTINGS_TASK_NAME, base=dlg)
    time.sleep(0.3)
    key('ctrl+a')
    type_text('Quarterly statements for the auditors')
    xdo('mousemove', dlg[2] + dlg[4] - SETTINGS_OK[0], dlg[3] + dlg[5] - SETTINGS_OK[1], 'click', 1)
    window_gone('Settings')
    # From the keyboard in the tree: its last label (Synchronize), opened
    # (a node chosen gives the focus to its tab: a click below the nodes
    # gives it back to the tree); then All again.
    for name in ('End', 'Right'):
        click(*TREE['pane'])
        key(name)
        time.sleep(0.3)
    park()
    shot('tasks-pane-long-name')
    click(*TREE['pane'])
    key('Home')
    park()
    steady()


def system_menu(letter):
    """The main window's system menu from the keyboard, and one of its
    items by its letter."""
    click(*TREE['pane'])
    key('alt+space')
    time.sleep(0.5)
    key(letter)


def resize_by(dx, dy):
    """The main window made larger (or smaller) as a person does: inside
    the virtual desktop by dragging the bottom-right corner of the frame Wine
    draws; plain Wine windows have no frame, and X sets their size."""
    w = window_named(TITLE)
    if IN_DESKTOP:
        corner = (w[2] + w[4] - 2, w[3] + w[5] - 2)
        xdo('mousemove', *corner)
        xdo('mousedown', 1)
        for i in range(1, 5):  # in steps, as a hand moves
            time.sleep(0.1)
            xdo('mousemove', corner[0] + dx * i // 4, corner[1] + dy * i // 4)
        time.sleep(0.1)
        xdo('mouseup', 1)
    else:
        g = w[0].get_geometry()
        w[0].configure(width=g.width + dx, height=g.height + dy)
        dpy.sync()


def client_size():
    w = window_named(TITLE)
    return (w[4], w[5])


# The _NET_WM_STATE a window manager keeps on a maximized window: Wine,
# told of a new size, takes a window without it for restored.
NET_WM_STATE = dpy.intern_atom('_NET_WM_STATE')
MAXIMIZED = [dpy.intern_atom('_NET_WM_STATE_MAXIMIZED_VERT'), dpy.intern_atom('_NET_WM_STATE_MAXIMIZED_HORZ')]


def maximized():
    """The window enlarged and back, then maximized and restored from its
    system menu: the path bars and the tab's toolbar drawn anew each time. Without a window manager (plain Wine windows) the walk
    does its part: the maximized window is given the screen, and the state
    it keeps is cleared before the restore."""
    click(*TABS['sync'])
    resize_by(140, 40)
    wait_until(lambda: client_size()[0] > MW and client_size()[1] > MH, 'the window to grow')
    park()
    shot('enlarged')
    resize_by(-140, -40)
    wait_until(lambda: client_size() == (MW, MH), 'the window to come back')
    park()
    shot('enlarged-and-back')
    system_menu('x')
    if not IN_DESKTOP:
        window = window_named(TITLE)[0]
        window.change_property(NET_WM_STATE, Xlib.Xatom.ATOM, 32, MAXIMIZED)
        screen = root.get_geometry()
        window.configure(x=0, y=0, width=screen.width, height=screen.height)
        dpy.sync()
    wait_until(lambda: client_size()[0] > MW + 100, 'the window to be maximized')
    park()
    shot('maximized')
    if not IN_DESKTOP:
        window_named(TITLE)[0].delete_property(NET_WM_STATE)
        dpy.sync()
    system_menu('r')
    wait_until(lambda: client_size() == (MW, MH), 'the window to be restored')
    park()
    shot('restored')


def path_bar_drop_downs():
    """The location kinds of the sync tab's folder buttons."""
    click(*TABS['sync'])
    park()
    for name in ('left-folder', 'right-folder'):
        popup_opens(lambda: click(*PATH_BAR['sync'][name]))
        shot('drop-down-' + name)
        close_popups()


def recent_paths():
    """The lists of recent paths of the sync tab's path bars (last: a list
    that does not show keeps the pointer to itself). A list is a window
    inside the main window, which X does not see: it shows by what changes
    below its bar."""
    click(*TABS['sync'])
    park()
    for name in ('left-recent', 'right-recent'):
        arrow = PATH_BAR['sync'][name]
        below = (arrow[0] - 150, arrow[1] + 20, 150, 40)
        quiet = region(*below)
        click(*arrow)
        wait_until(lambda: region(*below) != quiet, 'the list of recent paths to show', 5)
        shot('drop-down-' + name)
        key('Escape')
        park()
        steady()


def view_filter():
    """The view filter of a sync tab that has compared."""
    popup_opens(lambda: click(*VIEW_BUTTON))
    shot('view-filter')
    close_popups()


# The left folder button's menu, in its order.
LOCATION_KINDS = ['local', 'sftp', 'ftp', 'dropbox', 'google-drive', 'onedrive']


def location_dialogs():
    """The dialog each location kind of the left folder button opens, chosen
    with the keyboard (no item is selected when the menu opens)."""
    for i, kind in enumerate(LOCATION_KINDS):
        before = {w[0].id for w in windows()}
        popup_opens(lambda: click(*PATH_BAR['sync']['left-folder']))
        for _ in range(i + 1):  # one at a time: the menu takes each in its own time
            key('Down')
            time.sleep(0.15)
        key('Return')
        dlg = wait_until(lambda: next((w for w in windows() if w[0].id not in before and w[1] != ''), None),
                         'the %s dialog' % kind)
        park(dlg)
        shot('location-' + kind)
        if kind == 'sftp':
            empty_go(dlg)
        if kind == 'ftp':
            ok_refused(dlg)
        close_new_windows(before)
        park()


def empty_go(dlg):
    """Go (the focused button) with no address: a message says the form an
    address takes; closed, the dialog shows no folder and no Create Folder."""
    before = {w[0].id for w in windows()}
    key('Return')
    box = wait_until(lambda: next((w for w in windows() if w[0].id not in before and w[1] != ''), None),
                     'the message on an empty address')
    park(box)
    shot('location-sftp-empty-go')
    key('Return')
    wait_until(lambda: not any(w[0].id == box[0].id for w in windows()), 'the message to close')
    park(dlg)
    shot('location-sftp-after-empty-go')


BROWSE_URL = (181, 14)  # in the location dialog, from its corner
BROWSE_OK = (130, 18)  # from its bottom-right corner


def ok_refused(dlg):
    """OK with an address Go refuses: the same message (the FTP form only,
    without a user: the dialog has a field for it), and the dialog stays."""
    click(*BROWSE_URL, base=dlg)
    time.sleep(0.3)
    key('ctrl+a')
    type_text('127.0.0.1/folder')
    before = {w[0].id for w in windows()}
    xdo('mousemove', dlg[2] + dlg[4] - BROWSE_OK[0], dlg[3] + dlg[5] - BROWSE_OK[1], 'click', 1)
    box = wait_until(lambda: next((w for w in windows() if w[0].id not in before and w[1] != ''), None),
                     'the message on OK with a bad address')
    park(box)
    shot('location-ftp-ok-refused')
    key('Return')
    wait_until(lambda: not any(w[0].id == box[0].id for w in windows()), 'the message to close')
    park(dlg)
    shot('location-ftp-after-ok-refused')


def close_new_windows(before):
    """Escape until the named windows not in before have closed: a cloud
    kind's sign-in, which cannot reach its service here, may meanwhile say
    so in a box over its dialog."""
    def closed():
        new = [w for w in windows() if w[0].id not in before and w[1] != '']
        if new:
            park(new[-1])
            key('Escape')
            time.sleep(0.3)
        return not new
    wait_until(closed, 'the dialogs to close')


TASKS_PANE_CLOSE = place(127, 59)  # the close button of the "Tasks" pane's caption
TOOLBAR_FREE = place(640, 36)  # the main tool bar right of its buttons


def tasks_pane():
    """The "Tasks" pane closed, and shown again from the tool bar's menu."""
    click(*TASKS_PANE_CLOSE)
    park()
    shot('tasks-pane-closed')
    popup_opens(lambda: click(*TOOLBAR_FREE, button=3))
    shot('toolbar-menu')
    menu = unnamed_popups()[0]
    xdo('mousemove', menu[2] + menu[4] // 2, menu[3] + menu[5] // 2, 'click', 1)
    wait_until(lambda: not unnamed_popups(), 'the menu to close')
    park()
    shot('tasks-pane-again')


def alt_f():
    """Alt+F with the focus in the task tree opens the File menu."""
    click(*TREE['all'])
    popup_opens(lambda: key('alt+f'))
    shot('menu-alt-f')
    close_popups()
    key('Escape')  # the highlight the keyboard left on the menu bar
    park()


def tree_keys():
    """Escape and Enter with the focus in the task tree: the tree and its
    items stay."""
    click(*TREE['all'])
    for name in ('Escape', 'Return'):
        key(name)
        park()
        shot('tree-after-' + name.lower())


def keyboard():
    """The sync tab from the keyboard: Tab leaves the left path for its
    folder button, what is typed then does not reach the path; further Tabs
    reach the right path, the buttons, and Shift+Tab comes back."""
    click(*TABS['sync'])
    bar = PATH_BAR['sync']
    click(*bar['left'])
    time.sleep(0.6)
    park()
    shot('keys-left-path')
    key('Tab')
    type_text('zq')
    park()
    shot('keys-tab-left-folder')
    key('Tab')
    park()
    shot('keys-tab-right-path')
    for _ in range(3):  # the right folder button, Settings, Process
        key('Tab')
        time.sleep(0.2)
    park()
    shot('keys-tab-process')
    for _ in range(5):  # back past Settings, the right folder and path, the left folder
        key('shift+Tab')
        time.sleep(0.2)
    park()
    shot('keys-shift-tab-left-path')
    key('Escape')
    park()
    steady()


def results_menu_keys():
    """The results' menu from the keyboard: a row clicked, then Shift+F10
    and the menu key open the menu under it."""
    click(*TABS['sync'])
    click(*RESULT_ROW(0))  # the first row under the results' root
    park()
    for name in ('shift+F10', 'Menu'):
        popup_opens(lambda: key(name))
        shot('keys-results-menu-' + name.replace('+', '-').lower())
        close_popups()


def tab_keys():
    """The window's keys: Ctrl+Tab to the other tab and back, F6 from the
    tab to its log, to the task tree and back into the tab; then the
    settings opened from their focused button and closed: the button has
    the focus again."""
    click(*TABS['sync'])
    click(*RESULT_ROW(0))  # the first row under the results' root
    park()
    key('ctrl+Tab')
    park()
    shot('keys-ctrl-tab')
    key('ctrl+shift+Tab')
    park()
    shot('keys-ctrl-shift-tab')
    for name in ('log', 'tree', 'tab'):
        key('F6')
        park()
        shot('keys-f6-' + name)
    click(*PATH_BAR['sync']['left'])
    time.sleep(0.6)
    for _ in range(4):  # the left folder button, the right path, its folder button, Settings
        key('Tab')
        time.sleep(0.2)
    park()
    key('space')
    window_named('Settings')
    key('Escape')
    window_gone('Settings')
    park()
    shot('keys-settings-closed')
    key('Tab')
    park()
    shot('keys-tab-after-settings')


NEW_TASK_ONE_WAY = (60, 185)  # in the New Task dialog, from its client area's corner


def stored_kinds():
    """The kinds of the stored tasks, in order (0 two-way, 1 one-way, 3
    backup)."""
    db = sqlite3.connect(os.path.join(program_dir, 'settings.dat'))
    try:
        return [row[0] for row in db.execute('select n from a order by j')]
    finally:
        db.close()


def new_task_kinds():
    """A new sync task: One-Way clicked (Two-Way no longer checked), Up and
    Down move between the two; OK stores a one-way task."""
    click(*TOOLBAR['synchronize'])
    dlg = window_named('New Task')
    click(*NEW_TASK_ONE_WAY, base=dlg)
    park(dlg)
    shot('new-task-one-way-clicked')
    for name in ('Up', 'Down'):
        key(name)
        park(dlg)
        shot('new-task-' + name.lower())
    key('Return')
    window_gone('New Task')
    if program_dir is not None:
        kinds = wait_until(lambda: (lambda k: k if len(k) > 2 else None)(stored_kinds()), 'the new task to be stored',
                           10)
        log('the stored tasks\' kinds: %s (the last one: 1 is one-way)' % (kinds,))
    park()
    shot('new-task-stored')


def drag_grip(dx, dy):
    """Drags the status bar's size grip (the bottom-right corner of the
    client area) by dx, dy, in steps as a hand moves."""
    w = window_named(TITLE)
    drag((w[2] + w[4] - 5, w[3] + w[5] - 5), dx, dy, step=0.15, settle=0.2, hold=0.3)
    time.sleep(0.5)


def small_window():
    """The window made small (520 x 360), as a person does: by the frame's
    corner inside the virtual desktop, by the status bar's size grip in plain
    windows (a plain window has no frame, and X sizing it would pass by the
    program's least size). It keeps its least size, with the path bars, the
    banner and a few result rows. Then the grip dragged out again, which
    moves the right and bottom edges; then the size it had."""
    click(*TABS['sync'])
    w = window_named(TITLE)
    if IN_DESKTOP:
        resize_by(520 - w[4], 360 - w[5])
    else:
        drag_grip(520 - w[4], 360 - w[5])
    wait_until(lambda: client_size() != (MW, MH), 'the window to become smaller')
    park()
    shot('small-window')
    before = window_named(TITLE)
    log('the small window: %dx%d at %d,%d' % (before[4], before[5], before[2], before[3]))
    drag_grip(90, 60)
    after = window_named(TITLE)
    log('after dragging the size grip by 90,60: %dx%d at %d,%d' % (after[4], after[5], after[2], after[3]))
    if (after[2], after[3]) != (before[2], before[3]) or abs(after[4] - before[4] - 90) > 6 \
            or abs(after[5] - before[5] - 60) > 6:
        log('the size grip did not move the right and bottom edges by 90,60')
    park()
    shot('small-window-grip-dragged')
    now = client_size()
    resize_by(MW - now[0], MH - now[1])
    wait_until(lambda: client_size() == (MW, MH), 'the window to come back')
    park()
    steady()


# The steps that enter folders come early: after the task tree has been
# used, and inside the virtual desktop already after the stopped copy, the
# sync tab's path bars have been seen to take no click (enter_folder says so
# when it happens, and the step then fails with a picture).
STEPS = [('first start', first_start), ('menus', menus), ('dialogs', dialogs), ('error message', error_message),
         ('sync', sync), ('progress', progress), ('sync errors', sync_errors), ('long path', long_path),
         ('exceptions', exceptions), ('gone folder', gone_folder), ('counts', counts),
         ('results menu keys', results_menu_keys), ('alike paths', alike_paths),
         ('long last folders', long_last_folders), ('server folder', server_folder),
         ('log pane taller', log_pane_taller),
         ('backup', backup), ('tree menus', tree_menus),
         ('path bar drop-downs', path_bar_drop_downs), ('view filter', view_filter),
         ('location dialogs', location_dialogs), ('tasks pane', tasks_pane), ('alt f', alt_f),
         ('tree keys', tree_keys), ('maximized', maximized), ('recent paths', recent_paths),
         ('keyboard', keyboard), ('tab keys', tab_keys), ('long task name', long_task_name),
         ('small window', small_window),
         # Last: the new task shows its label's tabs only.
         ('new task kinds', new_task_kinds)]
# QLM_SCREENS: a comma-separated choice of steps (a quicker look at a few).
chosen = [c.strip() for c in os.environ.get('QLM_SCREENS', '').split(',') if c.strip()]
for what, step in STEPS:
    if not chosen or what in chosen:
        attempt(what, step)
log('%d pictures in %s' % (count, out_dir))
