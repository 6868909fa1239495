# Shared by scripts/dbserver and scripts/dbcluster (sourced, not run).
# Expects: top (the checkout), settings (the build's dbsetup.conf), dumps (where dbsetup puts
# the dump it takes before it changes a server that holds the schemas).

# The mark a script leaves in every folder it creates; only such a folder is ever removed.
db_mark=.ulucafe-created

db_mark_dir() { : >"$1/$db_mark"; }
db_is_marked() { [ -f "$1/$db_mark" ]; }

# Removes a folder this project created, and refuses any other.
db_remove_marked() {
  [ -e "$1" ] || return 0
  if ! db_is_marked "$1"; then
    echo "$(basename "$0"): $1 was not created by this script; not removing it" >&2
    return 1
  fi
  rm -rf -- "$1"
}

# A folder only its owner may enter, for sockets and pid files. An existing one must be a real
# folder of that owner: another user's folder (or a link planted in /tmp) is refused before its
# mode is touched.
db_private_dir() { # dir [owner]
  local dir=$1 owner=${2:-$(id -un)}
  if [ ! -e "$dir" ]; then
    mkdir -m 0700 "$dir"
    [ "$owner" = "$(id -un)" ] || chown "$owner:" "$dir"
  fi
  if [ -L "$dir" ] || [ ! -d "$dir" ] || [ "$(stat -c %U "$dir")" != "$owner" ]; then
    echo "$(basename "$0"): $dir is not a folder of $owner; refusing to use it" >&2
    return 1
  fi
  chmod 0700 "$dir"
}

# A TCP port on which nothing listens at any of the given addresses.
db_free_port() { # address...
  local p a busy
  for _ in $(seq 1 200); do
    p=$((20000 + RANDOM % 12000)) # below the ephemeral range
    busy=0
    for a in "$@"; do
      if (exec 3<>"/dev/tcp/$a/$p") 2>/dev/null; then busy=1; break; fi
    done
    [ "$busy" = 0 ] && { echo "$p"; return; }
  done
  echo "$(basename "$0"): no free port found" >&2
  return 1
}

# A process that still runs: an ended one that nobody reaped yet (a zombie) does not count.
db_alive() { # pid
  case "$(ps -o stat= -p "$1" 2>/dev/null)" in
    "" | Z*) return 1 ;;
  esac
}

# Asks a server to shut down (SIGTERM) and waits for it to end. A frozen server (SIGSTOP, as
# the tests do) is let go on first, so that it can. Returns 1, saying so, when it does not stop.
db_stop_pid() { # pid what [seconds]
  local pid=$1 what=$2 seconds=${3:-120}
  db_alive "$pid" || return 0
  kill -TERM "$pid" 2>/dev/null || true
  kill -CONT "$pid" 2>/dev/null || true
  for _ in $(seq 1 $((seconds * 10))); do
    db_alive "$pid" || return 0
    sleep 0.1
  done
  echo "$(basename "$0"): $what (pid $pid) did not stop within $seconds s; it is still running" >&2
  return 1
}

# Server settings both scripts use: InnoDB tables in utf8mb4.
db_server_options=(
  --skip-name-resolve
  --character-set-server=utf8mb4
  --collation-server=utf8mb4_general_ci
  --default-storage-engine=InnoDB
)

# Root over a socket; names are never resolved, so only the socket reaches root.
db_client() { # socket args...
  local socket=$1
  shift
  mariadb --no-defaults --protocol=socket --socket="$socket" -uroot "$@"
}

db_ping() { # socket
  mariadb-admin --no-defaults --protocol=socket --socket="$1" -uroot ping >/dev/null 2>&1
}

db_load_file() { # socket db file
  [ -f "$3" ] || return 0
  db_client "$1" --default-character-set=utf8mb4 "$2" <"$3"
}

# Root only over the socket (no TCP accounts), and no anonymous accounts, which would shadow
# the program's account. For a fresh data directory.
db_secure_accounts() { # socket
  db_client "$1" -e "DELETE FROM mysql.global_priv WHERE User='' OR (User='root' AND Host<>'localhost');
                     FLUSH PRIVILEGES;"
}

# The canteen schema's name: the account's, from the build's settings.
db_cafe_schema() {
  [ -f "$settings" ] || { echo "$(basename "$0"): $settings not found (configure the build first: ./run does)" >&2; return 1; }
  sed -n 's/^account=//p' "$settings"
}

# Sets up or upgrades both schemas, the routines and the program's account through
# scripts/dbsetup, as a school's administrator does, here as root over the socket and with our
# stand-in of the card system's schema. Extra options (--demo) go to dbsetup.
db_setup() { # socket [option...]
  local socket=$1
  shift
  env -u CAFE_DBSETUP_PASSWORD "$top/scripts/dbsetup" --socket "$socket" --user root --no-defaults \
    --with-card-standin --settings "$settings" --dump-dir "$dumps" "$@" || return
  if [ -n "${CAFE_DB_EXTRA_SQL:-}" ]; then
    db_client "$socket" <"$CAFE_DB_EXTRA_SQL"
  fi
}

# Loads the demo data again, whatever the tables hold (a developer's reset of the demo state).
db_load_demo() { # socket
  local cafedb
  cafedb=$(db_cafe_schema)
  db_load_file "$1" "$cafedb" "$top/database/demo.sql"
}

db_drop_schemas() { # socket
  local cafedb
  cafedb=$(db_cafe_schema)
  db_client "$1" -e "DROP DATABASE IF EXISTS \`$cafedb\`; DROP DATABASE IF EXISTS \`cashless-adm\`;"
}

# --- TLS -------------------------------------------------------------------------------------
# The servers' certificates are signed by the build's certificate authority (made at configure
# time: <build>/tls/ca.pem with its key ca.key), so that every fresh server matches the built
# program. CAFE_DB_CA names another authority's PEM file; its key is expected beside it.
db_tls_authority() { # default PEM path: sets db_ca and db_ca_key
  db_ca=${CAFE_DB_CA:-$1}
  db_ca_key=${CAFE_DB_CA_KEY:-${db_ca%.pem}.key}
}

# True when pem is signed by the authority, names every address and is valid for 30 more days.
db_cert_fits() { # pem address...
  local pem=$1 a
  shift
  [ -f "$pem" ] || return 1
  openssl verify -CAfile "$db_ca" "$pem" >/dev/null 2>&1 || return 1
  openssl x509 -in "$pem" -noout -checkend 2592000 >/dev/null 2>&1 || return 1
  for a in "$@"; do
    openssl x509 -in "$pem" -noout -checkip "$a" 2>/dev/null | grep -q ' does match ' || return 1
  done
}

# Makes dir/name.pem and dir/name.key (owned by owner) for a server at the given addresses,
# unless the ones there still fit. Returns 1, saying why, when the authority cannot sign.
db_server_cert() { # dir name owner address...
  local dir=$1 name=$2 owner=$3
  shift 3
  db_cert_fits "$dir/$name.pem" "$@" && [ -f "$dir/$name.key" ] && return 0
  if [ ! -f "$db_ca" ] || [ ! -f "$db_ca_key" ]; then
    echo "$(basename "$0"): no certificate authority at $db_ca (configure the build first); the server runs without TLS, and a program built with CAFE_DB_TLS ON will not connect to it" >&2
    return 1
  fi
  local san="" a
  for a in "$@"; do san+="${san:+,}IP:$a"; done
  printf '%s\n' "subjectAltName=$san" "basicConstraints=critical,CA:FALSE" \
    "keyUsage=critical,digitalSignature,keyEncipherment" "extendedKeyUsage=serverAuth,clientAuth" \
    >"$dir/$name.ext"
  if ! (umask 077 && openssl req -new -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes \
    -subj "/O=ulucafe/CN=ulucafe server $1" -keyout "$dir/$name.key" -out "$dir/$name.csr" 2>/dev/null) ||
    ! openssl x509 -req -in "$dir/$name.csr" -CA "$db_ca" -CAkey "$db_ca_key" \
      -set_serial "0x$(openssl rand -hex 16)" -days 825 -extfile "$dir/$name.ext" \
      -out "$dir/$name.pem" 2>/dev/null; then
    echo "$(basename "$0"): cannot sign a certificate for $name with $db_ca" >&2
    return 1
  fi
  rm -f "$dir/$name.csr" "$dir/$name.ext"
  chmod 0600 "$dir/$name.key"
  chmod 0644 "$dir/$name.pem"
  [ "$owner" = "$(id -un)" ] || chown "$owner:" "$dir/$name.key" "$dir/$name.pem"
}
