-- The auxiliary work's save in one round trip: the record written (new, or changed while it still
-- has the version its list showed) with the recount of its hours-grid cells, as one function the
-- program sends with the unit's commit. It does what the program did statement by statement,
-- under the same locks in the same order (the record's row lock, the month's lock shared, then
-- the rows' key locks sorted), with the same refusals.

-- A record saved as the auxiliary works dialog saves it: a new one (p_id null) or a change of
-- record p_id (its date and shift stay; its worker, group, kind, hours, price, day off and night
-- change) made only while it has the version p_version. Refused, writing nothing, with VA024 when
-- the record to change is gone and VA023 when it was changed since it was read. Answers the
-- record's id.
CREATE OR REPLACE FUNCTION accounts_dep.auxiliary_work_save(
    p_id bigint, p_version text,
    p_group numeric, p_kind integer, p_worker integer, p_day date, p_shift integer,
    p_hours integer, p_price numeric, p_holiday integer, p_night integer)
    RETURNS bigint
    LANGUAGE plpgsql AS $$
DECLARE
    old       accounts_dep.fatigue%ROWTYPE;
    new_id    bigint;
    lock_name text;
    left_key  text;
    went_key  text;
BEGIN
    IF p_id IS NULL THEN
        PERFORM pg_advisory_xact_lock_shared(hashtextextended(
            format('accounts_dep.h_tabel month %s %s', extract(month FROM p_day)::integer, extract(year FROM p_day)::integer), 0));
        INSERT INTO accounts_dep.fatigue (id_nom, id_o, id_p, d_date, i_mnth, i_year, i_smena, cnt, price, i_holiday, i_night)
        VALUES (p_group, p_kind, p_worker, p_day, extract(month FROM p_day)::integer, extract(year FROM p_day)::integer,
                p_shift, p_hours, p_price, p_holiday, p_night)
        RETURNING id INTO new_id;
        PERFORM accounts_dep.recount_hours_cell(p_worker, p_day, NULL, p_kind, p_night, p_group, false);
        RETURN new_id;
    END IF;
    SELECT * INTO old FROM accounts_dep.fatigue WHERE id = p_id FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION USING ERRCODE = 'VA024', MESSAGE = 'Запись не найдена: её уже удалили на другом рабочем месте.';
    END IF;
    PERFORM pg_advisory_xact_lock_shared(hashtextextended(
        format('accounts_dep.h_tabel month %s %s', extract(month FROM old.d_date)::integer, extract(year FROM old.d_date)::integer), 0));
    -- Both rows' key locks in one order (as the program compares texts), so that two changes moving
    -- records opposite ways never deadlock.
    left_key := format('accounts_dep.h_tabel typed %s %s %s %s %s %s', old.id_p, old.id_o, old.i_night, old.id_nom,
                       extract(month FROM old.d_date)::integer, extract(year FROM old.d_date)::integer);
    went_key := format('accounts_dep.h_tabel typed %s %s %s %s %s %s', p_worker, p_kind, p_night, p_group,
                       extract(month FROM old.d_date)::integer, extract(year FROM old.d_date)::integer);
    FOR lock_name IN SELECT k FROM unnest(ARRAY[left_key, went_key]) k ORDER BY k COLLATE "C" LOOP
        PERFORM pg_advisory_xact_lock(hashtextextended(lock_name, 0));
    END LOOP;
    UPDATE accounts_dep.fatigue
       SET id_nom = p_group, id_o = p_kind, id_p = p_worker, cnt = p_hours, price = p_price, i_holiday = p_holiday,
           i_night = p_night
     WHERE id = p_id AND xmin::text = p_version;
    IF NOT FOUND THEN
        RAISE EXCEPTION USING ERRCODE = 'VA023', MESSAGE = 'Запись изменена на другом рабочем месте.';
    END IF;
    IF left_key <> went_key THEN
        PERFORM accounts_dep.recount_hours_cell(old.id_p::integer, old.d_date, NULL, old.id_o::integer, old.i_night, old.id_nom, true);
    END IF;
    PERFORM accounts_dep.recount_hours_cell(p_worker, old.d_date, NULL, p_kind, p_night, p_group, false);
    RETURN p_id;
END
$$;
