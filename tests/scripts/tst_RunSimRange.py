#!/usr/bin/env python3
"""The simulator's loopback range and port offset of scripts/run.sh.

sim-setup.sh moves every address of the simulator's config into the range
(host numbers kept), the platform port by the offset, and sets the client's
five simulator keys without touching the rest of its settings file, which
it replaces whole: interrupted at any step, it leaves the old file or the
new one and no temporary file (a kill -9's is removed by the next run). run.sh
refuses a range outside 127.0.0.0/8 before it installs or builds anything
(as root too), builds only what runs through the ci preset, and, run against
stand-ins of the simulator and the client in
a program folder of the test's own, starts the simulator with that config
and the client with the library's environment. Nothing binds a port.
"""
import configparser
import json
import os
import random
import shutil
import stat
import subprocess
import sys
import tempfile
import unittest

SOURCE = os.environ.get("KORVANE_SOURCE_DIR",
                        os.path.join(os.path.dirname(__file__), "..", ".."))
SETUP = os.path.join(SOURCE, "scripts", "sim-setup.sh")
RUN = os.path.join(SOURCE, "scripts", "run.sh")
DEFAULT_CONFIG = os.path.join(SOURCE, "devsim", "default.json")
DEFAULT_SETTINGS = os.path.join(SOURCE, "shell", "korvane.ini.default")
SIM_KEYS = {"PlatformServer", "PlatformPort", "SearchTarget", "LocalAddresses", "Adapters"}


def adapter_of(prefix):
    """This computer's adapter: the /24 five above the simulator's."""
    first, second, third = prefix.split(".")[:3]
    net = f"{first}.{second}.{(int(third) + 5) % 256}"
    return f"{net}.2/255.255.255.0/{net}.1"


def read_settings(path):
    parser = configparser.ConfigParser(interpolation=None, strict=False)
    parser.optionxform = str
    parser.read(path, encoding="utf-8")
    return {(s, k): v for s in parser.sections() for k, v in parser.items(s)}


def quiet_environment(**extra):
    env = {k: v for k, v in os.environ.items()
           if not k.startswith(("ZENTRIK_", "KORVANE_", "DISPLAY", "WAYLAND_DISPLAY"))}
    env.update(extra)
    return env


# A stand-in for one command: it counts the calls of every stand-in, notes
# its name and, at the call STOP_AT, sends STOP_SIGNAL to the whole process
# group (as Ctrl-C or a closed terminal does), before the real command runs
# or after it. Builtins only, so that it needs no stand-in itself.
STAND_IN_COMMAND = """#!/bin/bash
read -r n < "$STAND_IN_DIR/count" || n=0
echo $((n + 1)) > "$STAND_IN_DIR/count"
echo {name} >> "$STAND_IN_DIR/calls"
if [ "$n" = "${{STOP_AT:-}}" ]; then
  if [ "$STOP_WHEN" = after ]; then
    {real} "$@"
  fi
  kill -s "$STOP_SIGNAL" 0
  exit 1
fi
exec {real} "$@"
"""
# What the script may run while it writes the settings file.
WRITE_COMMANDS = ("awk", "cat", "chmod", "chown", "cmp", "cp", "install", "ln", "mktemp", "mv",
                  "readlink", "realpath", "rm", "sync", "tee", "touch", "truncate")


class SimSetup(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="korvane-simrange-")
        self.addCleanup(shutil.rmtree, self.dir, True)
        self.settings = os.path.join(self.dir, "korvane.ini")
        with open(DEFAULT_SETTINGS, encoding="utf-8") as f:
            text = f.read()
        # What an operator's file holds besides the shipped keys.
        text += "\n[Security]\nDatabaseKey=00112233\n\n[Language]\nCurrent=en\n"
        with open(self.settings, "w", encoding="utf-8") as f:
            f.write(text)
        os.chmod(self.settings, 0o600)

    def setup(self, sim_range, offset):
        return subprocess.run(["bash", SETUP, sim_range, str(offset), DEFAULT_CONFIG, self.dir,
                               self.settings],
                              capture_output=True, text=True, env=quiet_environment())

    def test_range_and_offset_reach_config_environment_and_settings(self):
        for sim_range, prefix in [("127.0.0.0/24", "127.0.0"), ("127.31.7.0/24", "127.31.7"),
                                  ("127.255.254", "127.255.254"), ("127.4.0.0", "127.4.0")]:
            with self.subTest(sim_range=sim_range):
                offset = random.randint(1000, 57444)
                before = read_settings(self.settings)
                result = self.setup(sim_range, offset)
                self.assertEqual(result.returncode, 0, result.stderr)

                with open(DEFAULT_CONFIG, encoding="utf-8") as f:
                    default = json.load(f)
                with open(os.path.join(self.dir, "devsim.json"), encoding="utf-8") as f:
                    moved = json.load(f)
                self.assertEqual(moved["portOffset"], offset)
                self.assertEqual(moved["platform"]["port"], default["platform"]["port"] + offset)
                for part in ("platform", "search", "control"):
                    host = default[part]["address"].rsplit(".", 1)[1]
                    self.assertEqual(moved[part]["address"], f"{prefix}.{host}")
                self.assertEqual(moved["search"]["port"], default["search"]["port"])
                self.assertEqual(len(moved["devices"]), len(default["devices"]))
                for was, now in zip(default["devices"], moved["devices"]):
                    host = was["address"].rsplit(".", 1)[1]
                    self.assertEqual(now["address"], f"{prefix}.{host}")
                    self.assertEqual({k: v for k, v in now.items() if k != "address"},
                                     {k: v for k, v in was.items() if k != "address"})

                with open(os.path.join(self.dir, "client.env"), encoding="utf-8") as f:
                    env = dict(line.strip().split("=", 1) for line in f if line.strip())
                search = f"{prefix}.1:{default['search']['port']}"
                self.assertEqual(env, {"ZENTRIK_PORT_OFFSET": str(offset),
                                       "ZENTRIK_PLATFORM_PORT": str(80 + offset),
                                       "ZENTRIK_SEARCH_TARGET": search})

                after = read_settings(self.settings)
                self.assertEqual(after[("Network", "PlatformServer")], f"{prefix}.200")
                self.assertEqual(after[("Network", "PlatformPort")], str(80 + offset))
                self.assertEqual(after[("Network", "SearchTarget")], search)
                self.assertEqual(after[("Network", "LocalAddresses")], f"{prefix}.1")
                self.assertEqual(after[("Network", "Adapters")], adapter_of(prefix))
                others = {k: v for k, v in after.items()
                          if k[0] != "Network" or k[1] not in SIM_KEYS}
                self.assertEqual(others, {k: v for k, v in before.items()
                                          if k[0] != "Network" or k[1] not in SIM_KEYS})
                self.assertEqual(stat.S_IMODE(os.stat(self.settings).st_mode), 0o600)

                # The simulator reads the config it is given.
                devsim = os.path.join(os.environ.get("KORVANE_BIN", ""), "korvane-devsim")
                if os.access(devsim, os.X_OK):
                    check = subprocess.run([devsim, "--check", "--config",
                                            os.path.join(self.dir, "devsim.json")],
                                           capture_output=True, text=True)
                    self.assertEqual(check.returncode, 0, check.stderr)
                    lines = check.stdout.splitlines()
                    self.assertEqual(len(lines), len(default["devices"]))
                    for line in lines:
                        self.assertTrue(line.split()[2].startswith(prefix + "."), line)

    def test_the_default_range_keeps_the_shipped_file_and_a_moved_one_its_comments(self):
        with open(DEFAULT_SETTINGS, encoding="utf-8") as f:
            shipped = f.read()
        with open(self.settings, "w", encoding="utf-8") as f:
            f.write(shipped)
        result = self.setup("127.0.0.0/24", 0)
        self.assertEqual(result.returncode, 0, result.stderr)
        with open(self.settings, encoding="utf-8") as f:
            self.assertEqual(f.read(), shipped)

        result = self.setup("127.27.254.0/24", 27000)
        self.assertEqual(result.returncode, 0, result.stderr)
        with open(self.settings, encoding="utf-8") as f:
            moved = f.read().splitlines()
        self.assertIn("Adapters=127.27.3.2/255.255.255.0/127.27.3.1", moved)
        # Every line that names no simulator key is the shipped file's, comments included.
        unchanged = [line for line in shipped.splitlines()
                     if line.split("=", 1)[0] not in SIM_KEYS]
        self.assertTrue(any(line.startswith(";") for line in unchanged))
        self.assertEqual([line for line in moved if line.split("=", 1)[0] not in SIM_KEYS],
                         unchanged)

    def test_a_settings_file_without_the_keys_or_the_section_gets_them(self):
        for text in ["", "[Log]\nPort=3000\n", "[Network]\nAdapters=127.0.5.2/255.255.255.0/\n"
                     "PlatformServer=127.0.0.200\nPlatformServer=127.9.9.9\n[Log]\nPort=1\n"]:
            with self.subTest(text=text):
                with open(self.settings, "w", encoding="utf-8") as f:
                    f.write(text)
                result = self.setup("127.8.0.0/24", 4000)
                self.assertEqual(result.returncode, 0, result.stderr)
                after = read_settings(self.settings)
                self.assertEqual(after[("Network", "PlatformServer")], "127.8.0.200")
                self.assertEqual(after[("Network", "LocalAddresses")], "127.8.0.1")
                with open(self.settings, encoding="utf-8") as f:
                    self.assertEqual(f.read().count("PlatformServer="), 1)
                if "Port=" in text:
                    self.assertIn(("Log", "Port"), after)

    def interrupted_setup(self, stand_ins, stop_at=None, signal="INT", when="before"):
        env = quiet_environment(PATH=stand_ins + os.pathsep + os.environ["PATH"],
                                STAND_IN_DIR=stand_ins, STOP_SIGNAL=signal, STOP_WHEN=when)
        if stop_at is not None:
            env["STOP_AT"] = str(stop_at)
        with open(os.path.join(stand_ins, "count"), "w", encoding="utf-8") as f:
            f.write("0\n")
        open(os.path.join(stand_ins, "calls"), "w", encoding="utf-8").close()
        # A process group of its own: the signal reaches the script and what it runs.
        return subprocess.run(["bash", SETUP, "127.9.0.0/24", "9000", DEFAULT_CONFIG, self.work,
                               self.settings], capture_output=True, text=True, env=env,
                              start_new_session=True, timeout=60)

    def test_an_interruption_at_each_step_leaves_the_old_file_or_the_new_one(self):
        self.work = os.path.join(self.dir, "work")
        os.makedirs(self.work)
        folder = os.path.join(self.dir, "program")
        os.makedirs(folder)
        os.rename(self.settings, os.path.join(folder, "korvane.ini"))
        self.settings = os.path.join(folder, "korvane.ini")
        with open(self.settings, encoding="utf-8") as f:
            old = f.read()
        stand_ins = os.path.join(self.dir, "stand-ins")
        os.makedirs(stand_ins)
        for name in WRITE_COMMANDS:
            real = shutil.which(name)
            if real:
                path = os.path.join(stand_ins, name)
                with open(path, "w", encoding="utf-8") as f:
                    f.write(STAND_IN_COMMAND.format(name=name, real=real))
                os.chmod(path, 0o755)

        result = self.interrupted_setup(stand_ins)
        self.assertEqual(result.returncode, 0, result.stderr)
        with open(self.settings, encoding="utf-8") as f:
            new = f.read()
        self.assertNotEqual(new, old)
        with open(os.path.join(stand_ins, "calls"), encoding="utf-8") as f:
            calls = f.read().split()
        self.assertIn("awk", calls)  # the stand-ins do see the writing

        def reset():
            with open(self.settings, "w", encoding="utf-8") as f:
                f.write(old)

        for stop_at, name in enumerate(calls):
            for signal in ("INT", "TERM", "HUP", "KILL"):
                for when in ("before", "after"):
                    with self.subTest(call=f"{stop_at}: {name}", signal=signal, when=when):
                        reset()
                        result = self.interrupted_setup(stand_ins, stop_at, signal, when)
                        self.assertNotEqual(result.returncode, 0)
                        with open(self.settings, encoding="utf-8") as f:
                            self.assertIn(f.read(), (old, new), "neither the old file nor the new")
                        if signal == "KILL":
                            # The next run replaces it and removes what the killed one left.
                            result = self.interrupted_setup(stand_ins)
                            self.assertEqual(result.returncode, 0, result.stderr)
                            with open(self.settings, encoding="utf-8") as f:
                                self.assertEqual(f.read(), new)
                        self.assertEqual(os.listdir(folder), ["korvane.ini"])

    def test_the_file_keeps_its_mode_and_link_and_a_live_runs_file(self):
        folder = os.path.join(self.dir, "program")
        os.makedirs(folder)
        real = os.path.join(folder, "korvane.ini")
        os.rename(self.settings, real)
        finished = subprocess.Popen(["true"])
        finished.wait()
        # A killed run not yet waited for: a zombie until its parent waits.
        zombie = subprocess.Popen(["true"])
        self.addCleanup(zombie.wait)
        state = ""
        while state != "Z":
            with open(f"/proc/{zombie.pid}/stat", encoding="utf-8") as f:
                state = f.read().rsplit(")", 1)[1].split()[0]
        # Left by runs that are gone, and by one still going (this process).
        gone = [os.path.join(folder, f".korvane.ini.sim-setup.{pid}.Ab12Cd")
                for pid in (finished.pid, zombie.pid)]
        going = os.path.join(folder, f".korvane.ini.sim-setup.{os.getpid()}.Ef34Gh")
        for mode, linked in ((0o600, False), (0o640, False), (0o644, True)):
            with self.subTest(mode=oct(mode), linked=linked):
                for stray in gone + [going]:
                    open(stray, "w", encoding="utf-8").close()
                os.chmod(real, mode)
                self.settings = os.path.join(self.dir, "korvane.ini") if linked else real
                if linked and not os.path.islink(self.settings):
                    os.symlink(real, self.settings)
                result = self.setup("127.10.0.0/24", 7000)
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertEqual(os.path.islink(self.settings), linked)
                self.assertEqual(read_settings(real)[("Network", "PlatformServer")],
                                 "127.10.0.200")
                self.assertEqual(stat.S_IMODE(os.stat(real).st_mode), mode)
                self.assertEqual(sorted(os.listdir(folder)),
                                 sorted([os.path.basename(going), "korvane.ini"]))
                os.remove(going)

    def test_refusals_write_nothing(self):
        cases = [("10.0.0.0/24", "20000", "not inside 127.0.0.0/8"),
                 ("192.168.1.0/24", "0", "not inside 127.0.0.0/8"),
                 ("128.0.0.0/24", "0", "not inside 127.0.0.0/8"),
                 ("127.0.0.0/16", "0", "is not a /24"),
                 ("127.0.0.9/24", "0", "is not a /24"),
                 ("127.300.0.0/24", "0", "is not a /24"),
                 ("127.01.0.0/24", "0", "is not a /24"),
                 ("localhost", "0", "is not a /24"),
                 ("127.5.0.0/24", "-1", "0 to 57444"),
                 ("127.5.0.0/24", "57445", "0 to 57444"),
                 ("127.5.0.0/24", "1e3", "0 to 57444")]
        with open(self.settings, encoding="utf-8") as f:
            before = f.read()
        for sim_range, offset, message in cases:
            with self.subTest(sim_range=sim_range, offset=offset):
                result = self.setup(sim_range, offset)
                self.assertEqual(result.returncode, 2)
                self.assertIn(message, result.stderr)
                self.assertFalse(os.path.exists(os.path.join(self.dir, "devsim.json")))
                with open(self.settings, encoding="utf-8") as f:
                    self.assertEqual(f.read(), before)


STAND_IN_SIM = """#!/bin/bash
# Keeps the config it was given and reports itself ready at once.
out={out}
while [ $# -gt 0 ]; do
  case "$1" in
    --config) cp "$2" "$out/devsim.json"; shift 2 ;;
    --ready-file) ready=$2; shift 2 ;;
    *) shift ;;
  esac
done
printf 'platform=1\\nsearch=1\\ncontrol=1\\n' > "$ready"
exec sleep 600
"""

STAND_IN_CLIENT = """#!/bin/bash
env | grep '^ZENTRIK_' | sort > {out}/client.env
cp "${{KORVANE_INI}}" {out}/korvane.ini
"""


class RunScript(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="korvane-run-")
        self.addCleanup(shutil.rmtree, self.dir, True)
        self.bin = os.path.join(self.dir, "build", "bin")
        self.out = os.path.join(self.dir, "out")
        os.makedirs(self.bin)
        os.makedirs(self.out)
        for name, text in (("korvane-devsim", STAND_IN_SIM), ("Korvane", STAND_IN_CLIENT)):
            path = os.path.join(self.bin, name)
            with open(path, "w", encoding="utf-8") as f:
                f.write(text.format(out=self.out))
            os.chmod(path, 0o755)
        self.settings = os.path.join(self.dir, "korvane.ini")
        shutil.copyfile(DEFAULT_SETTINGS, self.settings)

    def run_script(self, *args, display=True, **env):
        extra = {"KORVANE_SKIP_BUILD": "1", "KORVANE_BUILD_DIR": os.path.join(self.dir, "build"),
                 "KORVANE_INI": self.settings}
        if display:
            extra["DISPLAY"] = ":stand-in"
        extra.update(env)
        return subprocess.run(["bash", RUN, *args], capture_output=True, text=True,
                              env=quiet_environment(**extra), timeout=60)

    def test_options_and_environment_reach_simulator_and_client(self):
        root = os.geteuid() == 0
        cases = [((), {}, "127.0.0", 0 if root else 20000),
                 (("--sim-range", "127.12.3.0/24", "--port-offset", "30000"), {}, "127.12.3", 30000),
                 (("--sim-range=127.12.4.0/24", "--port-offset=0"), {}, "127.12.4", 0),
                 ((), {"KORVANE_SIM_RANGE": "127.13.0.0/24", "KORVANE_PORT_OFFSET": "25000"},
                  "127.13.0", 25000),
                 # Options win over the environment.
                 (("--port-offset", "26000"), {"KORVANE_PORT_OFFSET": "25000"}, "127.0.0", 26000)]
        for args, env, prefix, offset in cases:
            with self.subTest(args=args, env=env):
                result = self.run_script(*args, **env)
                self.assertEqual(result.returncode, 0, result.stderr)
                with open(os.path.join(self.out, "devsim.json"), encoding="utf-8") as f:
                    config = json.load(f)
                self.assertEqual(config["portOffset"], offset)
                self.assertEqual(config["platform"]["address"], f"{prefix}.200")
                self.assertEqual(config["platform"]["port"], 80 + offset)
                self.assertTrue(all(d["address"].startswith(prefix + ".")
                                    for d in config["devices"]))
                with open(os.path.join(self.out, "client.env"), encoding="utf-8") as f:
                    self.assertEqual(f.read().split(),
                                     [f"ZENTRIK_PLATFORM_PORT={80 + offset}",
                                      f"ZENTRIK_PORT_OFFSET={offset}",
                                      f"ZENTRIK_SEARCH_TARGET={prefix}.1:34567"])
                seen = read_settings(os.path.join(self.out, "korvane.ini"))
                self.assertEqual(seen[("Network", "PlatformServer")], f"{prefix}.200")
                self.assertEqual(seen[("Network", "LocalAddresses")], f"{prefix}.1")
                self.assertEqual(seen[("Network", "Adapters")], adapter_of(prefix))

    def test_a_range_outside_loopback_is_refused_before_anything_runs(self):
        cases = [(("--sim-range", "10.1.2.0/24"), {}),
                 ((), {"KORVANE_SIM_RANGE": "192.168.0.0/24"}),
                 (("--sim-range", "127.1.2.0/24", "--port-offset", "70000"), {}),
                 (("--sim-range",), {}),
                 (("--bogus",), {})]
        with open(self.settings, encoding="utf-8") as f:
            before = f.read()
        for args, env in cases:
            with self.subTest(args=args, env=env):
                result = self.run_script(*args, **env)
                self.assertEqual(result.returncode, 2, result.stdout + result.stderr)
                self.assertEqual(os.listdir(self.out), [])
                with open(self.settings, encoding="utf-8") as f:
                    self.assertEqual(f.read(), before)

    def test_the_build_is_the_ci_presets_and_only_what_runs(self):
        # run.sh of a copied tree whose package and build steps are stand-ins
        # that note what they were asked.
        tree = os.path.join(self.dir, "tree")
        os.makedirs(os.path.join(tree, "scripts"))
        os.makedirs(os.path.join(tree, "devsim"))
        for name in ("run.sh", "sim-setup.sh"):
            shutil.copy(os.path.join(SOURCE, "scripts", name), os.path.join(tree, "scripts"))
        shutil.copy(DEFAULT_CONFIG, os.path.join(tree, "devsim"))
        with open(os.path.join(tree, "scripts", "install-deps.sh"), "w", encoding="utf-8") as f:
            f.write("true\n")
        with open(os.path.join(tree, "scripts", "build.sh"), "w", encoding="utf-8") as f:
            f.write(f'echo "$KORVANE_PRESET|$KORVANE_TARGETS" >> {self.out}/build.txt\n')
        for env, preset in (({}, "ci"), ({"KORVANE_PRESET": "debug"}, "debug")):
            with self.subTest(env=env):
                result = subprocess.run(
                    ["bash", os.path.join(tree, "scripts", "run.sh")], capture_output=True,
                    text=True, timeout=60,
                    env=quiet_environment(KORVANE_BUILD_DIR=os.path.join(self.dir, "build"),
                                          KORVANE_INI=self.settings, DISPLAY=":stand-in", **env))
                self.assertEqual(result.returncode, 0, result.stderr)
                with open(os.path.join(self.out, "build.txt"), encoding="utf-8") as f:
                    self.assertEqual(f.read().splitlines()[-1],
                                     f"{preset}|Korvane Wendrel korvane-devsim "
                                     "korvane_translations korvane_skin")

    def test_without_a_display_the_hint_keeps_the_options(self):
        result = self.run_script("--sim-range", "127.14.0.0/24", display=False)
        self.assertEqual(result.returncode, 1)
        self.assertIn("bash scripts/run.sh --sim-range 127.14.0.0/24", result.stdout)
        self.assertEqual(os.listdir(self.out), [])


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], "-v"])
