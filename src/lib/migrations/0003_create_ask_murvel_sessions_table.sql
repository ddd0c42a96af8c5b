
                CREATE TABLE IF NOT EXISTS ask_murvel_sessions (
                    id TEXT PRIMARY KEY,
                    title TEXT,
                    created_at TEXT NOT NULL,
                    updated_at TEXT NOT NULL,
                    last_message_at TEXT,
                    last_message_preview TEXT,
                    last_message_role TEXT,
                    message_count INTEGER,
                    local_updated_at INTEGER NOT NULL DEFAULT (strftime('%s','now'))
                );
                CREATE INDEX IF NOT EXISTS ask_murvel_sessions_updated_idx ON ask_murvel_sessions(updated_at);
                CREATE INDEX IF NOT EXISTS ask_murvel_sessions_last_message_idx ON ask_murvel_sessions(last_message_at);
            