#!/usr/bin/env python3
"""The suite's last test: fails, naming them, when processes that tests of
this build started still run.

    leftover_processes.py BUILD_TREE [WINE_FOLDER...]

A process counts as the suite's when
  - its environment holds LUM_TEST_TREE=BUILD_TREE, which every test of the
    tree is given and what it starts inherits: the cases' shells, the X
    servers and compositors, wineserver and Wine's programs;
  - its executable lies in BUILD_TREE: the build's own programs, also when
    started with an environment of their own;
  - it is Wine running a program from a WINE_FOLDER (LUMSAVE.SCR and its
    helpers);
  - it runs a program of the build's name from elsewhere with its working
    directory in BUILD_TREE, which ctest gives each test: the installed
    copies that the cases of the installation run;
  - its DISPLAY is served by an X server that counts: what runs on a case's
    server with an emptied environment (the xscreensaver session and the
    hack it starts).
The check itself and the processes it runs under (ctest, make) do not count,
nor do zombies. Processes still running get a few seconds to end, as a case
may have ended its last one just before. Exits 0 when none is left, 1 after
naming each that is.
"""

import os
import pathlib
import pwd
import re
import sys
import time

GRACE_SECONDS = 5.0
POLL_SECONDS = 0.2
MARK = "LUM_TEST_TREE"


class Process:
    """What /proc tells of one process; None where it cannot be read (the
    process ended, a kernel thread, or another user's without privileges)."""

    def __init__(self, pid):
        self.pid = pid
        base = pathlib.Path("/proc") / str(pid)
        stat = read_text(base / "stat")
        # The command name in parentheses may itself hold spaces and ')'.
        fields = stat.rpartition(")")[2].split() if stat else []
        self.state = fields[0] if fields else "?"
        self.parent = int(fields[1]) if len(fields) > 1 else 0
        self.start_ticks = int(fields[19]) if len(fields) > 19 else None
        self.exe = read_link(base / "exe")
        self.cwd = read_link(base / "cwd")
        self.argv = [a for a in (read_bytes(base / "cmdline") or b"").decode(errors="replace").split("\0") if a]
        self.env = environment(read_bytes(base / "environ"))
        self.user = owner(base)

    def seconds_running(self, uptime):
        if self.start_ticks is None or uptime is None:
            return None
        return uptime - self.start_ticks / os.sysconf("SC_CLK_TCK")

    def describe(self, uptime):
        """Also where it runs and on which display, which tell the test
        that started it (ctest runs each in its folder of the build tree)."""
        running = self.seconds_running(uptime)
        facts = [self.user]
        if running is not None:
            facts.append(f"running for {running:.0f} s")
        if self.cwd:
            facts.append(f"in {self.cwd}")
        facts += [f"{name}={self.env[name]}" for name in ("DISPLAY", "WAYLAND_DISPLAY") if name in self.env]
        command = " ".join(a.replace("\n", " ") for a in self.argv) or "?"
        if len(command) > 200:
            command = command[:200] + "..."
        return f"pid {self.pid} ({', '.join(facts)}): {command} [{self.exe or 'executable unreadable'}]"


def read_bytes(path):
    try:
        return path.read_bytes()
    except OSError:
        return None


def read_text(path):
    data = read_bytes(path)
    return data.decode(errors="replace") if data is not None else None


def read_link(path):
    try:
        return os.readlink(path).removesuffix(" (deleted)")
    except OSError:
        return None


def environment(data):
    pairs = (entry.partition("=") for entry in (data or b"").decode(errors="replace").split("\0") if "=" in entry)
    return {name: value for name, _, value in pairs}


def owner(base):
    try:
        uid = base.stat().st_uid
    except OSError:
        return "?"
    try:
        return pwd.getpwuid(uid).pw_name
    except KeyError:
        return str(uid)


def uptime_seconds():
    text = read_text(pathlib.Path("/proc/uptime"))
    return float(text.split()[0]) if text else None


def all_processes():
    found = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            process = Process(int(entry))
            if process.state != "?":
                found[process.pid] = process
    return found


def ancestors_of(pid, processes):
    """pid and every process above it: the check runs under ctest, which may
    run under make and a script of the tree."""
    chain = set()
    while pid > 0 and pid not in chain:
        chain.add(pid)
        pid = processes[pid].parent if pid in processes else 0
    return chain


def lies_in(path, folder):
    return path is not None and (path == folder or path.startswith(folder.rstrip("/") + "/"))


def runs_wine_program_from(process, folders):
    """Wine's processes show the Windows command line (Z:\\... for a file of
    the Linux file system) or the path they were started with."""
    if not process.exe or not os.path.basename(process.exe).startswith("wine"):
        return False
    for folder in folders:
        windows_form = ("z:" + folder.rstrip("/").replace("/", "\\") + "\\").lower()
        for argument in process.argv:
            if lies_in(argument, folder) or argument.lower().startswith(windows_form):
                return True
    return False


def program_names(build_tree):
    """The names of the executables that the build made."""
    names = set()
    for folder, subfolders, files in os.walk(build_tree):
        subfolders[:] = [name for name in subfolders if name != "CMakeFiles"]
        for name in files:
            path = os.path.join(folder, name)
            if os.access(path, os.X_OK) and os.path.isfile(path):
                names.add(name)
    return names


def installed_copy_run_by_test(process, build_tree, names):
    return process.exe is not None and os.path.basename(process.exe) in names and lies_in(process.cwd, build_tree)


def display_owners():
    """Display number by the pid of the X server that holds its lock file."""
    owners = {}
    for lock in pathlib.Path("/tmp").glob(".X*-lock"):
        number = re.fullmatch(r"\.X(\d+)-lock", lock.name)
        text = read_text(lock)
        if number and text and text.strip().isdigit():
            owners[int(text.strip())] = number.group(1)
    return owners


def display_number(value):
    match = re.fullmatch(r"[^:]*:(\d+)(\.\d+)?", value or "")
    return match.group(1) if match else None


def leftovers(build_tree, wine_folders, names):
    processes = all_processes()
    exempt = ancestors_of(os.getpid(), processes)
    live = [p for p in processes.values() if p.pid not in exempt and p.state != "Z"]
    counted = {p.pid for p in live
               if p.env.get(MARK) == build_tree or lies_in(p.exe, build_tree)
               or runs_wine_program_from(p, wine_folders) or installed_copy_run_by_test(p, build_tree, names)}
    servers = display_owners()
    our_displays = {servers[pid] for pid in counted if pid in servers}
    counted |= {p.pid for p in live if display_number(p.env.get("DISPLAY")) in our_displays}
    return sorted((processes[pid] for pid in counted), key=lambda p: p.pid)


def main(build_tree, *wine_folders):
    build_tree = os.path.realpath(build_tree)
    wine_folders = [os.path.realpath(f) for f in wine_folders]
    names = program_names(build_tree)
    deadline = time.monotonic() + GRACE_SECONDS
    left = leftovers(build_tree, wine_folders, names)
    while left and time.monotonic() < deadline:
        time.sleep(POLL_SECONDS)
        left = leftovers(build_tree, wine_folders, names)
    if not left:
        print(f"no process of the tests of {build_tree} is left running")
        return 0
    uptime = uptime_seconds()
    count = f"{len(left)} processes that tests of {build_tree} started still run" if len(left) > 1 else \
        f"a process that a test of {build_tree} started still runs"
    print(f"{count} {GRACE_SECONDS:.0f} s after the last of the other tests ended:")
    for process in left:
        print("  " + process.describe(uptime))
    return 1


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    sys.exit(main(*sys.argv[1:]))
