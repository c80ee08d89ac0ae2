vantaflux-tape 1
check 60 zz
end 1
