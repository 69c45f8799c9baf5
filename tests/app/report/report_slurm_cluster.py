#!/usr/bin/env python3
"""Starts a one-node Slurm cluster on this machine (munged, slurmctld and slurmd with a generated
slurm.conf in a temporary folder, ports on 127.0.0.1), plays a report's seeds on it as a job array,
and checks that its report.json equals, byte for byte, that of the same seeds played here with
--jobs 4. Then a cancelled job and a scheduler that is gone must each be a clear error that leaves
nothing behind. Exits 77 (skipped) when the cluster cannot start."""

import os
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time
from pathlib import Path

SKIPPED = 77
DAEMONS = ("munged", "slurmctld", "slurmd", "sbatch", "squeue", "scontrol", "scancel")


def skip(message):
    print("SKIPPED: " + message)
    sys.exit(SKIPPED)


def fail(message):
    print("slurm report: " + message, file=sys.stderr)
    sys.exit(1)


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def daemon_binary(name):
    return shutil.which(name) or next((p for p in (f"/usr/sbin/{name}", f"/sbin/{name}") if os.path.exists(p)), None)


class Cluster:
    def __init__(self, work):
        self.work = work
        self.pids = []
        self.env = dict(os.environ, SLURM_CONF=str(work / "slurm.conf"))

    def start(self):
        w = self.work
        for folder in ("state", "spool", "log"):
            (w / folder).mkdir()
        key = w / "munge.key"
        key.write_bytes(os.urandom(1024))
        key.chmod(0o600)
        sock = w / "munge.sock"
        run = subprocess.run([daemon_binary("munged"), "--force", f"--socket={sock}", f"--key-file={key}",
                              f"--log-file={w / 'log/munged.log'}", f"--pid-file={w / 'munged.pid'}",
                              f"--seed-file={w / 'munged.seed'}"], capture_output=True, text=True)
        if run.returncode != 0:
            skip("munged did not start: " + run.stderr.strip())
        self.pids.append(w / "munged.pid")
        cpus = min(4, os.cpu_count() or 1)
        (w / "slurm.conf").write_text(f"""ClusterName=missionshooter-test
SlurmctldHost=localhost(127.0.0.1)
SlurmctldPort={free_port()}
SlurmdPort={free_port()}
SlurmUser=root
SlurmdUser=root
AuthType=auth/munge
CredType=cred/munge
AuthInfo=socket={sock}
StateSaveLocation={w / 'state'}
SlurmdSpoolDir={w / 'spool'}
SlurmctldPidFile={w / 'slurmctld.pid'}
SlurmdPidFile={w / 'slurmd.pid'}
SlurmctldLogFile={w / 'log/slurmctld.log'}
SlurmdLogFile={w / 'log/slurmd.log'}
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
JobAcctGatherType=jobacct_gather/none
AccountingStorageType=accounting_storage/none
JobCompType=jobcomp/none
SelectType=select/cons_tres
SelectTypeParameters=CR_Core
MpiDefault=none
ReturnToService=2
MinJobAge=600
MessageTimeout=3
NodeName=msnode NodeAddr=127.0.0.1 NodeHostname=localhost CPUs={cpus} State=UNKNOWN
PartitionName=test Nodes=ALL Default=YES MaxTime=INFINITE State=UP
""")
        for command, pid in (([daemon_binary("slurmctld"), "-i"], "slurmctld.pid"),
                             ([daemon_binary("slurmd"), "-N", "msnode"], "slurmd.pid")):
            run = subprocess.run(command, env=self.env, capture_output=True, text=True)
            if run.returncode != 0:
                skip(f"{command[0]} did not start: {run.stderr.strip()}")
            self.pids.append(w / pid)
        deadline = time.monotonic() + 30
        while time.monotonic() < deadline:
            state = subprocess.run(["sinfo", "-h", "-o", "%T"], env=self.env, capture_output=True, text=True)
            if state.stdout.strip() == "idle":
                return
            time.sleep(0.5)
        skip("the node never became idle:\n" + (w / "log/slurmctld.log").read_text()[-2000:])

    def stop(self):
        for pid_file in reversed(self.pids):
            try:
                pid = int(pid_file.read_text())
                os.kill(pid, signal.SIGTERM)
            except (OSError, ValueError):
                continue
            for _ in range(100):
                try:
                    os.kill(pid, 0)
                except OSError:
                    break
                time.sleep(0.1)
        self.pids = []


def leftovers(folder):
    return sorted(p.name for p in folder.iterdir())


def main():
    binary = sys.argv[1]
    if os.geteuid() != 0:
        skip("the test cluster runs its daemons as root")
    missing = [name for name in DAEMONS if not daemon_binary(name)]
    if missing:
        skip("Slurm is not installed (missing " + ", ".join(missing) +
             "; scripts/setup-deps.sh installs slurmctld, slurmd, slurm-client and munge)")
    with tempfile.TemporaryDirectory(prefix="report-slurm-") as work:
        work = Path(work)
        (work / "cluster").mkdir()
        out = work / "out"
        out.mkdir()
        cluster = Cluster(work / "cluster")
        try:
            cluster.start()
            started = time.monotonic()
            on_cluster = subprocess.run([binary, "report", "--slurm", "--seeds", "1-8", "--missions", "10",
                                         "--out", str(out / "cluster")], env=cluster.env, capture_output=True,
                                        text=True, timeout=600)
            cluster_seconds = time.monotonic() - started
            if on_cluster.returncode != 0:
                fail("report --slurm failed:\n" + on_cluster.stdout + on_cluster.stderr)
            here = subprocess.run([binary, "report", "--jobs", "4", "--seeds", "1-8", "--missions", "10",
                                   "--out", str(out / "here")], capture_output=True, text=True, timeout=600)
            if here.returncode != 0:
                fail("report --jobs 4 failed:\n" + here.stdout + here.stderr)
            if (out / "cluster/report.json").read_bytes() != (out / "here/report.json").read_bytes():
                fail("the cluster's report.json differs from the one played here")
            if leftovers(out / "cluster") != ["report.html", "report.json"]:
                fail("the cluster's report keeps more than the report: " + ", ".join(leftovers(out / "cluster")))

            # A job cancelled while it runs: an error naming it, and no report or partial folder.
            cancelled = subprocess.Popen([binary, "report", "--slurm", "--seeds", "1-4", "--missions", "150",
                                          "--array-limit", "1", "--out", str(out / "cancelled")], env=cluster.env,
                                         stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
            job = ""
            deadline = time.monotonic() + 60
            while not job and time.monotonic() < deadline:
                queue = subprocess.run(["squeue", "-h", "-n", "missionshooter-report", "-o", "%A"], env=cluster.env,
                                       capture_output=True, text=True)
                job = queue.stdout.split()[0] if queue.stdout.split() else ""
                time.sleep(0.3)
            if not job:
                cancelled.kill()
                fail("the job to cancel never came up")
            subprocess.run(["scancel", job], env=cluster.env, check=True)
            said, _ = cancelled.communicate(timeout=120)
            if cancelled.returncode != 1 or "was cancelled" not in said:
                fail(f"a cancelled job ended {cancelled.returncode}:\n{said}")
            if leftovers(out) != ["cluster", "here"]:
                fail("a cancelled job left " + ", ".join(leftovers(out)))
        finally:
            cluster.stop()

        # The scheduler gone: a clear error before anything is played, nothing written.
        gone = subprocess.run([binary, "report", "--slurm", "--seeds", "1-2", "--missions", "1",
                               "--out", str(out / "gone")], env=cluster.env, capture_output=True, text=True,
                              timeout=300)
        if gone.returncode != 1 or "cannot reach the Slurm scheduler" not in gone.stderr:
            fail(f"with no scheduler the report ended {gone.returncode}:\n{gone.stdout}{gone.stderr}")
        if leftovers(out) != ["cluster", "here"]:
            fail("with no scheduler the report left " + ", ".join(leftovers(out)))
        print(f"slurm report: 8 seeds on a one-node cluster in {cluster_seconds:.1f} s, report.json equal to "
              "--jobs 4; a cancelled job and a missing scheduler left nothing")
    return 0


if __name__ == "__main__":
    sys.exit(main())
