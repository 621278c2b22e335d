-- The enterprise installation's own reference lists, as a new database made
-- by scripts/db-create gets them: departments, staff positions and roles,
-- which the worker editor offers. An installation's database has its own
-- lists, so scripts/db-upgrade never applies this file.

INSERT INTO cmn_department.department (id, id_branch, id_parent, s_code, s_caption, s_description)
VALUES (1, 1, NULL, '01', 'Цех металлоизделий', 'Производственный цех'),
       (2, 1, 1,    '02', 'Заготовительный участок', NULL),
       (3, 1, 1,    '03', 'Сварочный участок', NULL),
       (4, 1, 1,    '04', 'Участок покраски', NULL),
       (5, 1, 1,    '05', 'Сборочный участок', NULL),
       (6, 1, 1,    '06', 'Склад готовой продукции', NULL),
       (7, 1, NULL, '07', 'Заводоуправление', NULL);

INSERT INTO hrms_staffpos.staffpos (id, id_department, s_code, s_caption, d_begin, d_end, s_description)
VALUES (1, 2, '101', 'Резчик металла',     '2010-01-01', NULL, NULL),
       (2, 2, '102', 'Штамповщик',         '2010-01-01', NULL, NULL),
       (3, 3, '103', 'Электросварщик',     '2010-01-01', NULL, NULL),
       (4, 4, '104', 'Маляр',              '2010-01-01', NULL, NULL),
       (5, 5, '105', 'Слесарь-сборщик',    '2010-01-01', NULL, NULL),
       (6, 6, '106', 'Упаковщик',          '2010-01-01', NULL, NULL),
       (7, 1, '107', 'Мастер смены',       '2010-01-01', NULL, NULL),
       (8, 6, '108', 'Кладовщик',          '2010-01-01', NULL, NULL),
       (9, 7, '109', 'Инженер-нормировщик','2010-01-01', NULL, NULL);

INSERT INTO adm_role.roles (id, s_name, s_caption, d_begin, d_end, b_active)
VALUES (1, 'admin',       'Администратор', '2010-01-01', NULL, true),
       (2, 'planner',     'Плановик',      '2010-01-01', NULL, true),
       (3, 'master',      'Мастер смены',  '2010-01-01', NULL, true),
       (4, 'storekeeper', 'Кладовщик',     '2010-01-01', NULL, true),
       (5, 'worker',      'Рабочий',       '2010-01-01', NULL, true);
