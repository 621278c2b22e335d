-- Saves in one round trip: the shift record's save (duplicate check, write, recount of the hours
-- grid) and the recount of one cell of a shift row as functions, so that a workstation far from
-- the server sends the whole unit at once instead of waiting for each statement. They do exactly
-- what the program did statement by statement, under the same locks in the same order (the hours
-- grid's rule: the month's lock shared, then the row's key lock; the duplicate check under the
-- record key's lock, taken first).

-- The cell of day p_day of one hours-grid row recounted from its records: a shift row (p_kind
-- null: worker, shift, month and year of the day, summing shift records) or an auxiliary-work row
-- (worker, work kind 7777 or 7778, night, group, month and year, summing auxiliary work records).
-- Under the month's lock shared, then the row's key lock. Save: the day's sum is written, the row
-- made when missing. Delete: a day left without records gets an empty cell, and a row left
-- without hours and records goes. A sum the cell cannot hold is refused (VA020), never cut.
CREATE OR REPLACE FUNCTION accounts_dep.recount_hours_cell(p_worker integer, p_day date, p_shift integer, p_kind integer,
                                                           p_night integer, p_group numeric, p_delete boolean)
    RETURNS void
    LANGUAGE plpgsql AS $$
DECLARE
    m        integer := extract(month FROM p_day);
    y        integer := extract(year FROM p_day);
    d        integer := extract(day FROM p_day);
    month_start date := make_date(y, m, 1);
    is_shift boolean := p_kind IS NULL;
    total    bigint;
    records  bigint;
    left_in_month boolean;
    updated  bigint;
    row_cond text := CASE WHEN p_kind IS NULL THEN 'w_id = $1 AND smena = $2 AND month = $3 AND year = $4'
                          ELSE 'w_id = $1 AND i_type = $5 AND month = $3 AND year = $4 AND i_night = $6 AND id_nom = $7' END;
BEGIN
    PERFORM pg_advisory_xact_lock_shared(hashtextextended(format('accounts_dep.h_tabel month %s %s', m, y), 0));
    IF is_shift THEN
        PERFORM pg_advisory_xact_lock(hashtextextended(format('accounts_dep.h_tabel %s %s %s %s', p_worker, p_shift, m, y), 0));
        SELECT sum(time), count(*) INTO total, records
          FROM accounts_dep.smena WHERE w_id = p_worker AND smena = p_shift AND data = p_day;
    ELSE
        PERFORM pg_advisory_xact_lock(hashtextextended(
            format('accounts_dep.h_tabel typed %s %s %s %s %s %s', p_worker, p_kind, p_night, p_group, m, y), 0));
        SELECT sum(cnt), count(*) INTO total, records
          FROM accounts_dep.fatigue
         WHERE id_p = p_worker AND id_o = p_kind AND i_night = p_night AND id_nom = p_group AND d_date = p_day;
    END IF;
    total := coalesce(total, 0);
    IF total > 2147483647 THEN
        RAISE EXCEPTION USING ERRCODE = 'VA020',
            MESSAGE = format('Сумма часов за день (%s) не помещается в табель часов.', total);
    END IF;
    IF NOT p_delete OR total <> 0 OR records > 0 THEN
        EXECUTE format('UPDATE accounts_dep.h_tabel SET d%s = $8 WHERE ', d) || row_cond
          USING p_worker, p_shift, m, y, p_kind, p_night, p_group, total::integer;
        GET DIAGNOSTICS updated = ROW_COUNT; -- EXECUTE leaves FOUND as it was
        IF updated = 0 AND NOT p_delete THEN
            IF is_shift THEN
                EXECUTE format('INSERT INTO accounts_dep.h_tabel (smena, w_id, month, year, d%s) VALUES ($1, $2, $3, $4, $5)', d)
                  USING p_shift, p_worker, m, y, total::integer;
            ELSE
                EXECUTE format('INSERT INTO accounts_dep.h_tabel (i_type, w_id, month, year, d%s, i_night, id_nom) '
                               'VALUES ($1, $2, $3, $4, $5, $6, $7)', d)
                  USING p_kind, p_worker, m, y, total::integer, p_night, p_group;
            END IF;
        END IF;
        RETURN;
    END IF;
    EXECUTE format('UPDATE accounts_dep.h_tabel SET d%s = NULL WHERE ', d) || row_cond
      USING p_worker, p_shift, m, y, p_kind, p_night, p_group;
    IF is_shift THEN
        left_in_month := EXISTS (SELECT 1 FROM accounts_dep.smena
                                  WHERE w_id = p_worker AND smena = p_shift AND data >= month_start AND data < month_start + interval '1 month');
    ELSE
        left_in_month := EXISTS (SELECT 1 FROM accounts_dep.fatigue
                                  WHERE id_p = p_worker AND id_o = p_kind AND i_night = p_night AND id_nom = p_group
                                    AND d_date >= month_start AND d_date < month_start + interval '1 month');
    END IF;
    IF left_in_month THEN
        RETURN;
    END IF;
    EXECUTE 'DELETE FROM accounts_dep.h_tabel WHERE ' || row_cond || ' AND '
            || (SELECT string_agg(format('coalesce(d%s, 0) = 0', n), ' AND ') FROM generate_series(1, 31) n)
      USING p_worker, p_shift, m, y, p_kind, p_night, p_group;
END
$$;

CREATE OR REPLACE FUNCTION accounts_dep.recount_shift_cell(p_worker integer, p_day date, p_shift integer, p_delete boolean)
    RETURNS void
    LANGUAGE sql AS $$
    SELECT accounts_dep.recount_hours_cell(p_worker, p_day, p_shift, NULL, NULL, NULL, p_delete)
$$;

-- A shift record saved as the editor saves it: a new one (p_id null) or a change of record p_id
-- made only while it has the version p_version the journal showed. Refused, writing nothing, with
-- VA021 when the same worker, operation, item, date, shift and colour are entered already
-- (checked under the lock p_key names), VA022 when the record to change is gone, VA023 when it
-- was changed since it was read. Answers the record's id.
CREATE OR REPLACE FUNCTION accounts_dep.shift_record_save(
    p_id bigint, p_version text, p_key text,
    p_worker integer, p_item integer, p_oper integer, p_price numeric, p_qty integer, p_brak integer,
    p_day date, p_shift integer, p_colour integer, p_hours integer, p_today date)
    RETURNS bigint
    LANGUAGE plpgsql AS $$
DECLARE
    old_worker integer;
    old_day    date;
    old_shift  integer;
    new_id     bigint;
    lock_name  text;
BEGIN
    PERFORM pg_advisory_xact_lock(hashtextextended(p_key, 0));
    IF EXISTS (SELECT 1 FROM accounts_dep.smena
                WHERE w_id = p_worker AND o_id = p_oper AND i_id = p_item AND data = p_day AND smena = p_shift
                  AND color = p_colour AND (p_id IS NULL OR id <> p_id)) THEN
        RAISE EXCEPTION USING ERRCODE = 'VA021', MESSAGE = 'Позиция с такими параметрами уже заведена!';
    END IF;
    IF p_id IS NULL THEN
        INSERT INTO accounts_dep.smena (w_id, i_id, o_id, cena, kol_vo, brak, data, smena, color, time, vvod, ok, prize,
                                        id_doc, id_doc_item, f_gds_qty_use, id_gds_use, id_cons_use)
        VALUES (p_worker, p_item, p_oper, p_price, p_qty, p_brak, p_day, p_shift, p_colour, p_hours, p_today, 'no', 0,
                0, 0, 0, 0, 0)
        RETURNING id INTO new_id;
        PERFORM accounts_dep.recount_shift_cell(p_worker, p_day, p_shift, false);
        RETURN new_id;
    END IF;
    SELECT w_id, data, smena INTO old_worker, old_day, old_shift FROM accounts_dep.smena WHERE id = p_id FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION USING ERRCODE = 'VA022', MESSAGE = 'Позиция не найдена: она удалена на другом рабочем месте.';
    END IF;
    UPDATE accounts_dep.smena
       SET w_id = p_worker, i_id = p_item, o_id = p_oper, cena = p_price, kol_vo = p_qty, brak = p_brak, data = p_day,
           smena = p_shift, color = p_colour, time = p_hours, vvod = p_today, prize = 0, id_doc = 0, id_doc_item = 0,
           f_gds_qty_use = 0, id_gds_use = 0, id_cons_use = 0
     WHERE id = p_id AND xmin::text = p_version;
    IF NOT FOUND THEN
        RAISE EXCEPTION USING ERRCODE = 'VA023', MESSAGE = 'Запись изменена на другом рабочем месте.';
    END IF;
    IF (old_worker, old_day, old_shift) IS DISTINCT FROM (p_worker, p_day, p_shift) THEN
        -- Both rows' locks first, month locks and then key locks each in sorted order (as the
        -- program compares texts), so that two moves in opposite directions never deadlock.
        FOR lock_name IN
            SELECT format('accounts_dep.h_tabel month %s %s', mm, yy)
              FROM (SELECT extract(year FROM v)::integer AS yy, extract(month FROM v)::integer AS mm
                      FROM unnest(ARRAY[old_day, p_day]) v) months
             ORDER BY yy, mm
        LOOP
            PERFORM pg_advisory_xact_lock_shared(hashtextextended(lock_name, 0));
        END LOOP;
        FOR lock_name IN
            SELECT k FROM unnest(ARRAY[
                       format('accounts_dep.h_tabel %s %s %s %s', old_worker, old_shift,
                              extract(month FROM old_day)::integer, extract(year FROM old_day)::integer),
                       format('accounts_dep.h_tabel %s %s %s %s', p_worker, p_shift,
                              extract(month FROM p_day)::integer, extract(year FROM p_day)::integer)]) k
             ORDER BY k COLLATE "C"
        LOOP
            PERFORM pg_advisory_xact_lock(hashtextextended(lock_name, 0));
        END LOOP;
        PERFORM accounts_dep.recount_shift_cell(old_worker, old_day, old_shift, true);
    END IF;
    PERFORM accounts_dep.recount_shift_cell(p_worker, p_day, p_shift, false);
    RETURN p_id;
END
$$;

-- A shift record deleted as the journal deletes it, with the recount of the day it has in the
-- database now (another workstation may have moved it since the journal was read); nothing when
-- it is gone already.
CREATE OR REPLACE FUNCTION accounts_dep.shift_record_delete(p_id bigint)
    RETURNS void
    LANGUAGE plpgsql AS $$
DECLARE
    old_worker integer;
    old_day    date;
    old_shift  integer;
BEGIN
    DELETE FROM accounts_dep.smena WHERE id = p_id RETURNING w_id, data, smena INTO old_worker, old_day, old_shift;
    IF FOUND THEN
        PERFORM accounts_dep.recount_shift_cell(old_worker, old_day, old_shift, true);
    END IF;
END
$$;

-- An auxiliary work record deleted as its list deletes it, with the recount of its day; refused
-- with VA024 when it is gone already.
CREATE OR REPLACE FUNCTION accounts_dep.auxiliary_work_delete(p_id bigint)
    RETURNS void
    LANGUAGE plpgsql AS $$
DECLARE
    old accounts_dep.fatigue%ROWTYPE;
BEGIN
    SELECT * INTO old FROM accounts_dep.fatigue WHERE id = p_id FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION USING ERRCODE = 'VA024', MESSAGE = 'Запись не найдена: её уже удалили на другом рабочем месте.';
    END IF;
    DELETE FROM accounts_dep.fatigue WHERE id = p_id;
    PERFORM accounts_dep.recount_hours_cell(old.id_p::integer, old.d_date, NULL, old.id_o::integer, old.i_night, old.id_nom, true);
END
$$;
