# A private CUPS server for the print benchmarks and checks, sourced by
# bench/preview.sh: cupsd on a socket in the caller's scratch folder, with
# two queues as a shop's desktop has them: "PDF" (the cups-pdf printer,
# Debian package printer-driver-cups-pdf) and "Bureau" (a generic
# PostScript printer that writes its jobs to a file in the scratch folder).
# Nothing of the machine's own CUPS set-up is read or changed.
#
# The caller sets "work" to a scratch folder before sourcing; cups_stop ends
# the server. Exports CUPS_SERVER, which libcups and so Qt's print support
# follow.

cupsd_pid=""

cups_start() {
    local tool
    for tool in cupsd lpadmin lpstat; do
        command -v "$tool" >/dev/null || { echo "missing $tool (Debian package cups)" >&2; return 1; }
    done
    [ -f /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd ] ||
        { echo "missing the cups-pdf driver (Debian package printer-driver-cups-pdf)" >&2; return 1; }
    local cups="$work/cups"
    mkdir -p "$cups/etc/ppd" "$cups/spool/tmp" "$cups/cache" "$cups/state/certs" "$cups/log" "$cups/out"
    chmod -R a+rwX "$cups" # cupsd hands jobs to its filters as the user lp
    chmod a+rx "$work"
    cat >"$cups/cupsd.conf" <<CONF
Listen $cups/cups.sock
LogLevel warn
Browsing No
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Location /admin>
  Order allow,deny
  Allow all
</Location>
CONF
    cat >"$cups/cups-files.conf" <<CONF
ServerRoot $cups/etc
RequestRoot $cups/spool
TempDir $cups/spool/tmp
CacheDir $cups/cache
StateDir $cups/state
ServerBin /usr/lib/cups
DataDir /usr/share/cups
DocumentRoot /usr/share/cups/doc-root
AccessLog $cups/log/access_log
ErrorLog $cups/log/error_log
PageLog $cups/log/page_log
FileDevice Yes
CONF
    cupsd -f -c "$cups/cupsd.conf" -s "$cups/cups-files.conf" >"$cups/log/cupsd.out" 2>&1 &
    cupsd_pid=$!
    CUPS_SERVER="$cups/cups.sock"
    export CUPS_SERVER
    local tries=0
    until lpstat -r >/dev/null 2>&1; do
        tries=$((tries + 1))
        if [ "$tries" -gt 100 ] || ! kill -0 "$cupsd_pid" 2>/dev/null; then
            echo "cupsd did not start:" >&2
            cat "$cups/log/cupsd.out" "$cups/log/error_log" >&2 2>/dev/null
            return 1
        fi
        sleep 0.1
    done
    lpadmin -p PDF -E -v cups-pdf:/ -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd -o printer-is-shared=false
    lpadmin -p Bureau -E -v "file://$cups/out/bureau.prn" -m drv:///sample.drv/generic.ppd -o printer-is-shared=false
    lpadmin -d PDF
}

cups_stop() {
    if [ -n "$cupsd_pid" ]; then
        kill "$cupsd_pid" 2>/dev/null || true
        wait "$cupsd_pid" 2>/dev/null || true
        cupsd_pid=""
    fi
}
