#!/usr/bin/env bash
# Kills saves with SIGKILL while they write, and counts what they leave behind: temporaries
# (an unnamed one vanishes with the process; a named one would stay) and files that are not
# whole. Two writers, on every file system given:
#  - plenvora-calc --format pdf --output (a 10-page loan table), PDF_KILLS kills;
#  - the budget screen's Save File in the running program (a budget of 1,000 records, under
#    an Xvfb of its own, driven by xdotool), GUI_KILLS kills.
# Each kill lands in the write window: the saver is caught holding its temporary, let run a
# random while longer, stopped (SIGSTOP) and looked at again; only a kill of a saver that
# still holds its temporary counts, the others are tried again.
#
#   bench/kill_saves.sh BUILD_DIR [PDF_KILLS [GUI_KILLS]]     (defaults 200 and 50)
#
# As the superuser it mounts a tmpfs and an ext4 image (through a loop device) of its own;
# otherwise it uses /dev/shm and the temporary folder's file system. Needs Xvfb and xdotool
# for the GUI kills (PLENVORA_DEV=1 scripts/deps).
set -euo pipefail
build=$(cd "${1:?usage: bench/kill_saves.sh BUILD_DIR [PDF_KILLS [GUI_KILLS]]}" && pwd)
work=$(mktemp -d)
cleanup() {
  for m in "$work"/tmpfs "$work"/ext4; do mountpoint -q "$m" 2>/dev/null && umount "$m"; done
  rm -rf "$work"
}
trap cleanup EXIT
trap "exit 1" INT TERM
export LANG=C.UTF-8 TZ=UTC

folders=()
if [ "$(id -u)" = 0 ]; then
  mkdir "$work/tmpfs" "$work/ext4"
  mount -t tmpfs -o size=256m tmpfs "$work/tmpfs"
  truncate -s 512M "$work/ext4.img"
  mkfs.ext4 -q -F "$work/ext4.img"
  mount -o loop "$work/ext4.img" "$work/ext4"
  folders=("tmpfs=$work/tmpfs" "ext4=$work/ext4")
else
  folders=("shm=/dev/shm" "tmp=${TMPDIR:-/tmp}")
fi

python3 - "$build" "${2:-200}" "${3:-50}" "$work" "${folders[@]}" <<'PY'
import os, random, signal, subprocess, sys, time

build, pdf_kills, gui_kills, work = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4]
places = [arg.split("=", 1) for arg in sys.argv[5:]]
calc, program = f"{build}/plenvora-calc", f"{build}/plenvora"
random.seed(20261231)


def holds_temporary(pid, folder):
    """An unnamed temporary shows in /proc as "<folder>/#<inode> (deleted)"."""
    try:
        fds = os.listdir(f"/proc/{pid}/fd")
    except OSError:
        return False
    for fd in fds:
        try:
            link = os.readlink(f"/proc/{pid}/fd/{fd}")
        except OSError:
            continue
        if link.startswith(folder + "/#") or link.startswith(folder + "/.plv"):
            return True
    return False


def kill_in_window(pid, folder, longest, give_up):
    """"inside": killed holding its temporary; "outside": killed (or ended) after its save
    had ended; None: no temporary seen by `give_up`, the saver still runs."""
    while not holds_temporary(pid, folder):
        if os.waitpid(pid, os.WNOHANG)[0]:
            return "outside"
        if time.monotonic() > give_up:
            return None
    later = time.perf_counter() + random.uniform(0, longest)
    while time.perf_counter() < later:
        pass
    os.kill(pid, signal.SIGSTOP)
    _, status = os.waitpid(pid, os.WUNTRACED)
    if not os.WIFSTOPPED(status):
        return "outside"  # it ended meanwhile
    inside = holds_temporary(pid, folder)
    os.kill(pid, signal.SIGKILL)
    os.waitpid(pid, 0)
    return "inside" if inside else "outside"


def settled(folder, keep):
    """The folder's names once a save finishing in a child of the killed saver has ended
    (which takes it a moment)."""
    deadline = time.monotonic() + 2
    while True:
        names = sorted(os.listdir(folder))
        if names == [keep] or time.monotonic() > deadline:
            return names
        time.sleep(0.001)


def clear_leftovers(folder, keep):
    """How many names besides `keep` the killed save left in the folder, once settled;
    they are removed for the next kill."""
    others = [n for n in settled(folder, keep) if n != keep]
    for n in others:
        os.unlink(f"{folder}/{n}")
    return len(others)


def whole_pdf(path, size):
    with open(path, "rb") as f:
        data = f.read()
    return len(data) == size and data.startswith(b"%PDF") and data.rstrip().endswith(b"%%EOF")


def pdf_run(folder, kills):
    target = f"{folder}/report.pdf"
    args = [calc, "loan", "--kind", "personal", "--term", "480", "--view", "all",
            "--format", "pdf", "--output", target]
    subprocess.run(args, check=True)
    size = os.path.getsize(target)
    done = tries = left = broken = 0
    while done < kills:
        tries += 1
        pid = os.posix_spawn(calc, args, os.environ)
        if kill_in_window(pid, folder, 0.002, time.monotonic() + 60) != "inside":
            continue
        done += 1
        left += clear_leftovers(folder, "report.pdf")
        if not whole_pdf(target, size):
            broken += 1
            subprocess.run(args, check=True)
    return done, tries, left, broken


def xdotool(*args):
    return subprocess.run(["xdotool", *args], capture_output=True, text=True).stdout.split()


def wait_for(check, seconds=20):
    deadline = time.monotonic() + seconds
    while not check():
        if time.monotonic() > deadline:
            return False
        time.sleep(0.02)
    return True


def focused_title():
    return " ".join(xdotool("getwindowfocus", "getwindowname"))


def gui_run(folder, kills, env):
    target = f"{folder}/HOME.BGT"
    lines = ["500"] + [f'{i},"Income record {i:03}",{i * 12},12' for i in range(1, 501)]
    lines += ["500"] + [f'{i},"Expense record {i:03}",{i * 4},4' for i in range(1, 501)]
    with open(target, "wb") as f:
        f.write(("\r\n".join(lines) + "\r\n").encode())
    expected = open(target, "rb").read()
    done = tries = left = broken = 0
    pid = None
    while done < kills:
        if pid is None:
            pid = os.posix_spawn(program, [program, target], env)
            if not wait_for(lambda: focused_title() == "Budget Calculations"):
                raise SystemExit("the budget screen did not come up")
        tries += 1
        xdotool("key", "--clearmodifiers", "alt+s")
        if not wait_for(lambda: focused_title() == "Save As"):
            raise SystemExit(f"the save dialog did not come up (focus: {focused_title()})")
        xdotool("key", "Return")
        # Qt asks before replacing: a second window of that title.
        wait_for(lambda: len(xdotool("search", "--name", "^Save As$")) >= 2, 5)
        xdotool("key", "alt+y")
        where = kill_in_window(pid, folder, 0.003, time.monotonic() + 5)
        if where is None:
            wait_for(lambda: focused_title() == "Budget Calculations")
            continue
        pid = None
        if where == "outside":
            continue
        done += 1
        left += clear_leftovers(folder, "HOME.BGT")
        if open(target, "rb").read() != expected:
            broken += 1
            with open(target, "wb") as f:
                f.write(expected)
    if pid is not None:
        os.kill(pid, signal.SIGKILL)
        os.waitpid(pid, 0)
    return done, tries, left, broken


display = None
if gui_kills:
    read, write = os.pipe()
    display = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24",
                                "-nolisten", "tcp"], pass_fds=[write], stderr=subprocess.DEVNULL)
    os.close(write)
    os.environ["DISPLAY"] = ":" + os.read(read, 64).decode().strip()  # xdotool's too
    os.makedirs(f"{work}/runtime", mode=0o700)
    gui_env = dict(os.environ, QT_QPA_PLATFORM="xcb", XDG_CONFIG_HOME=f"{work}/config",
                   XDG_RUNTIME_DIR=f"{work}/runtime")
try:
    for name, mount in places:
        folder = f"{mount}/saves-{os.getpid()}"
        os.makedirs(folder)
        done, tries, left, broken = pdf_run(folder, pdf_kills)
        print(f"{name}: plenvora-calc --format pdf: {done} kills in the write window "
              f"({tries} tries), {left} temporaries left, {broken} files not whole")
        os.unlink(f"{folder}/report.pdf")
        if gui_kills:
            done, tries, left, broken = gui_run(folder, gui_kills, gui_env)
            print(f"{name}: budget Save File: {done} kills in the write window "
                  f"({tries} tries), {left} temporaries left, {broken} files not whole")
            os.unlink(f"{folder}/HOME.BGT")
        os.rmdir(folder)
finally:
    if display:
        display.kill()
        display.wait()
PY
