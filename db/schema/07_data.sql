-- Rows every installation holds: the pseudo records of the two kinds of
-- hourly work and the version row. Each is added only when it is missing, so
-- an installation's own rows of these ids stay as they are.

-- The pseudo records of hourly work. 7777: auxiliary works ("хоз. работы"),
-- paid per hour at a fixed base price; 7778: average piecework
-- ("среднесдельная"), paid per hour at the worker's average piece rate of
-- the month, which the average-rate recalculation writes into the records
-- (its base price is a placeholder until then). The base price of a kind is
-- the price of its operation's one norm row. The two items belong to a
-- nomenclature group of their own, retired (b_excluded = 1) so that no item
-- or auxiliary work record can be booked to it, but present so that the
-- pseudo operations appear in the prices list.
INSERT INTO cmn_classifier.item (id, id_level, s_code, s_caption, s_description, b_excluded)
VALUES (7777, 2, '7777', 'Вспомогательные работы',
        'Группа служебных изделий почасовых работ', 1)
ON CONFLICT (id) DO NOTHING;

INSERT INTO cmn_gds_and_srv.gds_and_srv (id, s_caption, s_description, id_msm_bs, massa, id_class_item)
VALUES (7777, 'ХОЗ. РАБОТЫ', '', 6, 0, 7777),
       (7778, 'СРЕДНЕСДЕЛЬНАЯ', '', 6, 0, 7777)
ON CONFLICT (id) DO NOTHING;

INSERT INTO accounts_dep.vid_oper (id, vid)
VALUES (7777, 'ХОЗ. РАБОТЫ'),
       (7778, 'СРЕДНЕСДЕЛЬНАЯ')
ON CONFLICT (id) DO NOTHING;

-- Each insert also creates the operation's norm row with cena_new as its
-- price (05_rules.sql); that row then takes the operation's reserved id as
-- well. In a database without other norm rows the sequence starts again at
-- 1, so that the first ordinary norm row is number 1.
DO $$
DECLARE
    op record;
BEGIN
    FOR op IN SELECT * FROM (VALUES (7777, 150.00), (7778, 0.00)) AS v(id, price) LOOP
        CONTINUE WHEN EXISTS (SELECT 1 FROM accounts_dep.oper WHERE id = op.id);
        INSERT INTO accounts_dep.oper (id, vid, naimen, i_id, cena_new) VALUES (op.id, op.id, 0, op.id, op.price);
        UPDATE accounts_dep.norm SET id = o_id, norma = 1
         WHERE o_id = op.id AND NOT EXISTS (SELECT 1 FROM accounts_dep.norm WHERE id = op.id);
    END LOOP;
    IF NOT EXISTS (SELECT 1 FROM accounts_dep.norm WHERE id NOT IN (7777, 7778)) THEN
        PERFORM setval('accounts_dep.norm_id_seq', 1, false);
    END IF;
END
$$;

-- The version row: no build has run yet, so the first one records itself.
-- The database expects a full stop as decimal delimiter.
INSERT INTO accounts_dep.ver (d, t, delim)
SELECT 0, 0, '.' WHERE NOT EXISTS (SELECT 1 FROM accounts_dep.ver);
