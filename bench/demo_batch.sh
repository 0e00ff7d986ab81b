# Sourced by the benchmark scripts: make_batch JOBS prints the demo batch (examples/demo/demo.xml, read
# from $source_dir) with JOBS jobs: the upstream inflow gets JOBS/2 class values, each run with both sea
# levels.
make_batch() {
    local jobs=$1 classes=$(($1 / 2))
    awk -v classes="$classes" '
        /<classValue>15<\/classValue>/ {
            for (k = 0; k < classes; k++) printf "        <classValue>%d</classValue>\n", 10 + k % 90
            next
        }
        /<classValue>(40|80)<\/classValue>/ { next }
        /<jobs>/ { print; skipping = 1
            for (k = 1; k <= classes; k++) for (s = 1; s <= 2; s++)
                printf "    <job>\n      <jobName>Job %d</jobName>\n      <parameter>\n        <classIndex>%d</classIndex>\n      </parameter>\n      <parameter>\n        <classIndex>%d</classIndex>\n      </parameter>\n    </job>\n", 2 * (k - 1) + s, k, s
            next
        }
        /<\/jobs>/ { skipping = 0 }
        !skipping { print }' "$source_dir/examples/demo/demo.xml"
}
