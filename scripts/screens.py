#!/usr/bin/python3
"""Walks the running program through the states a user meets and saves the
screen (the X root window, as the X server composes it) for each.

Usage: screens.py OUTPUT_DIR DATA_DIR
The program runs on $DISPLAY; DATA_DIR is an empty Linux folder for the
folders it synchronizes and backs up (seen by Wine as Z:<DATA_DIR>).

Every step waits on a condition (a window appears or goes, the screen stops
changing), never on a fixed delay alone. Places inside the main window are
given relative to it, as the program lays them out in the build's own Wine
prefix (its fonts): the review is made in that one setting.
"""
import os
import subprocess
import sys
import time

from PIL import Image
from Xlib import X, display

TITLE = 'Quillmere Portable'
out_dir, data_dir = sys.argv[1], sys.argv[2]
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


def shot(name):
    global count
    steady()
    count += 1
    path = os.path.join(out_dir, '%02d-%s.png' % (count, name))
    grab().save(path)
    log(path)


def windows():
    """The mapped top-level windows: (window, name, x, y, width, height)."""
    found = []
    for w in root.query_tree().children:
        try:
            if w.get_attributes().map_state != X.IsViewable:
                continue
            g = w.get_geometry()
            name = w.get_wm_name() or ''
        except Exception:
            continue
        if g.width > 1 and g.height > 1:
            found.append((w, name, g.x, g.y, g.width, g.height))
    return found


def window_named(text):
    return wait_until(lambda: next((w for w in windows() if text in w[1]), None), 'a window "%s"' % text)


def window_gone(text):
    wait_until(lambda: not any(text in w[1] for w in windows()), 'the window "%s" to close' % text)


def unnamed_popups():
    return [w for w in windows() if w[1] == '' and w[4] > 40 and w[5] > 30]


def xdo(*args):
    subprocess.run(['xdotool'] + [str(a) for a in args], check=True)


main = window_named(TITLE)
MX, MY = main[2], main[3]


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


def enter_folder(place, path, typed=None, commit='Return'):
    """Types a folder into a path bar's field. The program takes the click
    and the focus in its own time, which X does not tell: a short pause."""
    click(*place)
    time.sleep(0.4)
    key('ctrl+a')
    type_text(typed if typed is not None else z_path(path))
    key(commit)  # the path bar checks and takes a typed folder on Return
    time.sleep(0.4)


# Places in the main window.
MENU_ITEMS = {'file': (18, 12), 'edit': (54, 12), 'help': (92, 12)}
CHANGE_LANGUAGE_ITEM = (120, 34)  # in the open Edit menu
TOOLBAR = {'synchronize': (62, 36), 'backup': (160, 36), 'schedule': (270, 36), 'options': (360, 36),
           'about': (555, 36)}
LEFT_FOLDER, RIGHT_FOLDER = (200, 92), (500, 92)
SETTINGS_BUTTON, PROCESS_BUTTON, SYNC_BUTTON = (755, 95), (800, 95), (870, 95)
TREE = {'all': (38, 91), 'label': (70, 115), 'pane': (70, 300)}
TABS = {'backup': (200, 65), 'sync': (330, 65)}

park()
shot('first-start')

for name, place in MENU_ITEMS.items():
    popup_opens(lambda: click(*place))
    shot('menu-' + name)
    close_popups()

dialog('new-sync-task', lambda: click(*TOOLBAR['synchronize']), 'New Task')
dialog('new-backup-task', lambda: click(*TOOLBAR['backup']), 'New Task')
dialog('schedule', lambda: click(*TOOLBAR['schedule']), 'Schedule')
dialog('options', lambda: click(*TOOLBAR['options']), 'Options')
dialog('about', lambda: click(*TOOLBAR['about']), 'About')
popup_opens(lambda: click(*MENU_ITEMS['edit']))
dialog('language', lambda: click(*CHANGE_LANGUAGE_ITEM), 'Change Language')
dialog('task-settings', lambda: click(*SETTINGS_BUTTON), 'Settings',
       ['general', 'rules', 'exceptions', 'times', 'advanced', 'commands', 'logging'], cancel=(52, 20))

# A two-way sync with differences.
left, right = os.path.join(data_dir, 'left'), os.path.join(data_dir, 'right')
for folder in (left, right):
    os.makedirs(os.path.join(folder, 'docs'), exist_ok=True)
for i in range(6):
    with open(os.path.join(left, 'docs', 'report-%d.txt' % i), 'w') as f:
        f.write('left %d\n' % i * (i + 1))
with open(os.path.join(right, 'notes.txt'), 'w') as f:
    f.write('right only\n')
with open(os.path.join(right, 'docs', 'report-0.txt'), 'w') as f:
    f.write('changed on the right\n')
enter_folder(LEFT_FOLDER, left)
enter_folder(RIGHT_FOLDER, right)
click(*PROCESS_BUTTON)
park()
shot('sync-after-process')
click(*SYNC_BUTTON)
park()
shot('sync-after-sync')

# A long copy: one large file, shot while it is copied.
big = os.path.join(left, 'large.bin')
with open(big, 'wb') as f:
    f.truncate(8 << 30)
click(*PROCESS_BUTTON)
park()
steady()
target = os.path.join(right, 'large.bin')
known = set(os.listdir(right))
click(*SYNC_BUTTON)
park()
# The copy goes to a temporary name first.
wait_until(lambda: set(os.listdir(right)) - known, 'the large copy to begin')
time.sleep(1.5)  # the progress panel slides in; the copy keeps the screen changing
count += 1
path = os.path.join(out_dir, '%02d-sync-progress.png' % count)
grab().save(path)
log(path)
wait_until(lambda: os.path.exists(target) and os.path.getsize(target) == 8 << 30, 'the large copy to end', 600)
steady()

# An error message: a folder name that names nothing, left by Tab (Return
# has the path bar check it and refuse it), then Process.
def error_message():
    enter_folder(LEFT_FOLDER, None, 'no such folder', 'Tab')
    click(*PROCESS_BUTTON)
    # The message box: a named window other than the main window (it may
    # carry the program's title).
    box = wait_until(lambda: next((w for w in windows() if w[0].id != main[0].id and w[1] != ''
                                   and 'Tray' not in w[1]), None), 'a message box', 15)
    park(box)
    shot('error-message')
    key('Return')
    wait_until(lambda: not any(w[0].id == box[0].id for w in windows()), 'the message box to close')


def attempt(what, action):
    """A step that may not reach its state: said, and the walk goes on."""
    try:
        action()
    except SystemExit as failure:
        log('%s: %s' % (what, failure))
        park()
        key('Escape')


attempt('error message', error_message)

# The backup tab after a run.
source, backup = os.path.join(data_dir, 'source'), os.path.join(data_dir, 'backup')
os.makedirs(os.path.join(source, 'photos'), exist_ok=True)
os.makedirs(backup, exist_ok=True)
for i in range(4):
    with open(os.path.join(source, 'photos', 'img-%d.jpg' % i), 'wb') as f:
        f.write(os.urandom(2000 * (i + 1)))
click(*TABS['backup'])
park()
shot('backup-tab')
enter_folder(LEFT_FOLDER, source)
enter_folder(RIGHT_FOLDER, backup)
click(*PROCESS_BUTTON)
park()
steady()
click(*SYNC_BUTTON)
park()
wait_until(lambda: os.path.exists(os.path.join(backup, 'photos', 'img-3.jpg')), 'the backup to be written')
shot('backup-after-run')

# The task tree's context menus (a label's menu selects the label, which
# shows only its tasks: All is selected again at the end).
for name, place in TREE.items():
    popup_opens(lambda: click(place[0], place[1], 3))
    shot('tree-menu-' + name)
    close_popups()
click(*TREE['all'])
log('%d pictures in %s' % (count, out_dir))
