-- Receipts of the program's writes. Every write leaves a new token here in its own transaction
-- (a unit as it commits, a single insert, update or delete in the same statement). When the
-- network breaks before the server's answer reaches the workstation, the program opens a new
-- session, ends the old session's server process if it still runs, and looks the token up: found,
-- the write took effect and the user is told it is done; not found, it did not, and the user may
-- repeat it. A token is needed only until then; the program clears those older than a day when
-- it connects.
CREATE TABLE IF NOT EXISTS accounts_dep.receipt (
    token   uuid        PRIMARY KEY,
    made_at timestamptz NOT NULL DEFAULT now()
);
CREATE INDEX IF NOT EXISTS receipt_made_at ON accounts_dep.receipt (made_at);
COMMENT ON TABLE accounts_dep.receipt IS
    'Receipts of writes: a token per committed write, looked up after a lost connection to learn whether the write took effect.';
