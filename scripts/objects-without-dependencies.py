# Prints the object files of a configured Ninja build that can be compiled
# before the dependency prefix argv[1] exists: their compile commands do not
# name it, and nothing they wait for is made by a command that names it (a
# program linked with the dependencies).
import json, re, subprocess, sys

prefix = sys.argv[1]
graph = open("build.ninja").read()
phony = {m[1]: m[2].split() for m in re.finditer(r"^build (\S+): phony(.*)$", graph, re.M)}
order = {m[1]: m[2] for m in re.finditer(r"^build (\S+\.obj): .*\|\| (\S+)", graph, re.M)}

compdb = json.loads(subprocess.run(["ninja", "-t", "compdb"], capture_output=True, text=True, check=True).stdout)
needing = {entry["output"] for entry in compdb if prefix in entry["command"]}

known = {}
def waits_for_a_link(name):
    if name not in known:
        known[name] = False  # a cycle, if any, adds nothing
        known[name] = any(item in needing or waits_for_a_link(item)
                          for item in phony.get(name, []))
    return known[name]

for entry in compdb:
    output = entry["output"]
    if output.endswith(".obj") and output not in needing \
            and not waits_for_a_link(order.get(output, "")):
        print(output)
